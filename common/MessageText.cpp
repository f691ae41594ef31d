#include "common/MessageText.h"

#include "settings/Profile.h"

#include <QLocale>
#include <array>

namespace Trelk {

namespace {

// One row a message, one column a language in letter order: A French, B English, C German,
// D Spanish, E Italian, F Portuguese, G Japanese.
using Texts = std::array<const char16_t*, 7>;

constexpr std::array<Texts, std::size_t(Message::Count)> Table{{
    // ConverterTitle
    {u"Convertisseur", u"Converter", u"Umrechner", u"Conversor", u"Convertitore", u"Conversor",
     u"換算"},
    // NoAmount
    {u"Il n'y a aucun montant à convertir. Tapez un nombre dans la case, par exemple %1.",
     u"There is no amount to convert. Type a number in the box, for example %1.",
     u"Es gibt keinen Betrag zum Umrechnen. Geben Sie eine Zahl in das Feld ein, zum Beispiel "
     u"%1.",
     u"No hay ninguna cantidad que convertir. Escriba un número en la casilla, por ejemplo %1.",
     u"Non c'è nessun importo da convertire. Digitare un numero nella casella, ad esempio %1.",
     u"Não há nenhum montante para converter. Escreva um número na caixa, por exemplo %1.",
     u"換算する金額がありません。ボックスに数値を入力してください（例: %1）。"},
    // AmountNotNumber
    {u"Le montant « %1 » n'est pas un nombre. Tapez un nombre avec « %2 » comme séparateur "
     u"décimal, par exemple %3.",
     u"The amount \"%1\" is not a number. Type a number with \"%2\" as the decimal separator, "
     u"for example %3.",
     u"Der Betrag „%1“ ist keine Zahl. Geben Sie eine Zahl mit „%2“ als Dezimaltrennzeichen "
     u"ein, zum Beispiel %3.",
     u"La cantidad «%1» no es un número. Escriba un número con «%2» como separador decimal, por "
     u"ejemplo %3.",
     u"L'importo «%1» non è un numero. Digitare un numero con «%2» come separatore decimale, ad "
     u"esempio %3.",
     u"O montante «%1» não é um número. Escreva um número com «%2» como separador decimal, por "
     u"exemplo %3.",
     u"金額「%1」は数値ではありません。小数点に「%2」を使って数値を入力してください（例: %3）。"},
    // AmountValueNotNumber
    {u"Le montant n'est pas un nombre.", u"The amount is not a number.",
     u"Der Betrag ist keine Zahl.", u"La cantidad no es un número.", u"L'importo non è un numero.",
     u"O montante não é um número.", u"金額が数値ではありません。"},
    // AmountTooLarge
    {u"Le montant « %1 » est trop grand pour être converti.",
     u"The amount \"%1\" is too large to convert.", u"Der Betrag „%1“ ist zu groß zum Umrechnen.",
     u"La cantidad «%1» es demasiado grande para convertirla.",
     u"L'importo «%1» è troppo grande per essere convertito.",
     u"O montante «%1» é demasiado grande para ser convertido.",
     u"金額「%1」は大きすぎて換算できません。"},
    // ResultTooLarge
    {u"Le résultat de cette conversion est trop grand pour être affiché.",
     u"The result of this conversion is too large to be shown.",
     u"Das Ergebnis dieser Umrechnung ist zu groß, um angezeigt zu werden.",
     u"El resultado de esta conversión es demasiado grande para mostrarlo.",
     u"Il risultato di questa conversione è troppo grande per essere visualizzato.",
     u"O resultado desta conversão é demasiado grande para ser mostrado.",
     u"この換算の結果は大きすぎて表示できません。"},
    // RateMissing
    {u"Le taux %1 de la section [%2] de Money.ini est absent ou vide : cette conversion est "
     u"impossible. Saisissez-le sur la page « Option » : ligne « %3 », colonne « %4 ».",
     u"The rate %1 in section [%2] of Money.ini is missing or empty, so this conversion cannot "
     u"be made. Enter it on the \"Option\" page: row \"%3\", column \"%4\".",
     u"Der Kurs %1 im Abschnitt [%2] von Money.ini fehlt oder ist leer, daher ist diese "
     u"Umrechnung nicht möglich. Geben Sie ihn auf der Seite „Option“ ein: Zeile „%3“, Spalte "
     u"„%4“.",
     u"La tasa %1 de la sección [%2] de Money.ini falta o está vacía, así que esta conversión no "
     u"es posible. Introdúzcala en la página «Option»: fila «%3», columna «%4».",
     u"Il tasso %1 nella sezione [%2] di Money.ini manca o è vuoto, quindi questa conversione "
     u"non è possibile. Inserirlo nella pagina «Option»: riga «%3», colonna «%4».",
     u"A taxa %1 da secção [%2] de Money.ini falta ou está vazia, por isso esta conversão não é "
     u"possível. Introduza-a na página «Option»: linha «%3», coluna «%4».",
     u"Money.ini のセクション [%2] のレート %1 がないか空のため、この換算はできません。"
     u"「Option」ページの行「%3」、列「%4」に入力してください。"},
    // RateNotNumber
    {u"Le taux %1 de la section [%2] de Money.ini n'est pas un nombre : « %3 ». Corrigez-le sur "
     u"la page « Option » : ligne « %4 », colonne « %5 », avec « %6 » comme séparateur décimal.",
     u"The rate %1 in section [%2] of Money.ini is not a number: \"%3\". Correct it on the "
     u"\"Option\" page: row \"%4\", column \"%5\", with \"%6\" as the decimal separator.",
     u"Der Kurs %1 im Abschnitt [%2] von Money.ini ist keine Zahl: „%3“. Korrigieren Sie ihn "
     u"auf der Seite „Option“: Zeile „%4“, Spalte „%5“, mit „%6“ als Dezimaltrennzeichen.",
     u"La tasa %1 de la sección [%2] de Money.ini no es un número: «%3». Corríjala en la página "
     u"«Option»: fila «%4», columna «%5», con «%6» como separador decimal.",
     u"Il tasso %1 nella sezione [%2] di Money.ini non è un numero: «%3». Correggerlo nella "
     u"pagina «Option»: riga «%4», colonna «%5», con «%6» come separatore decimale.",
     u"A taxa %1 da secção [%2] de Money.ini não é um número: «%3». Corrija-a na página "
     u"«Option»: linha «%4», coluna «%5», com «%6» como separador decimal.",
     u"Money.ini のセクション [%2] のレート %1 が数値ではありません:「%3」。「Option」ページの"
     u"行「%4」、列「%5」で、小数点に「%6」を使って修正してください。"},
    // RateTooLarge
    {u"Le taux %1 de la section [%2] de Money.ini est trop grand : « %3 ». Corrigez-le sur la "
     u"page « Option » : ligne « %4 », colonne « %5 ».",
     u"The rate %1 in section [%2] of Money.ini is too large: \"%3\". Correct it on the "
     u"\"Option\" page: row \"%4\", column \"%5\".",
     u"Der Kurs %1 im Abschnitt [%2] von Money.ini ist zu groß: „%3“. Korrigieren Sie ihn auf "
     u"der Seite „Option“: Zeile „%4“, Spalte „%5“.",
     u"La tasa %1 de la sección [%2] de Money.ini es demasiado grande: «%3». Corríjala en la "
     u"página «Option»: fila «%4», columna «%5».",
     u"Il tasso %1 nella sezione [%2] di Money.ini è troppo grande: «%3». Correggerlo nella "
     u"pagina «Option»: riga «%4», colonna «%5».",
     u"A taxa %1 da secção [%2] de Money.ini é demasiado grande: «%3». Corrija-a na página "
     u"«Option»: linha «%4», coluna «%5».",
     u"Money.ini のセクション [%2] のレート %1 が大きすぎます:「%3」。「Option」ページの"
     u"行「%4」、列「%5」で修正してください。"},
    // RateNotPositive
    {u"Le taux %1 de la section [%2] de Money.ini est nul ou négatif : « %3 ». Cette conversion "
     u"divise par ce taux ou changerait le signe du montant. Corrigez-le sur la page « Option » : "
     u"ligne « %4 », colonne « %5 ».",
     u"The rate %1 in section [%2] of Money.ini is 0 or negative: \"%3\". This conversion "
     u"divides by it or would turn the amount's sign. Correct it on the \"Option\" page: row "
     u"\"%4\", column \"%5\".",
     u"Der Kurs %1 im Abschnitt [%2] von Money.ini ist 0 oder negativ: „%3“. Diese Umrechnung "
     u"teilt durch ihn oder würde das Vorzeichen des Betrags umkehren. Korrigieren Sie ihn auf "
     u"der Seite „Option“: Zeile „%4“, Spalte „%5“.",
     u"La tasa %1 de la sección [%2] de Money.ini es 0 o negativa: «%3». Esta conversión divide "
     u"por ella o cambiaría el signo de la cantidad. Corríjala en la página «Option»: fila «%4», "
     u"columna «%5».",
     u"Il tasso %1 nella sezione [%2] di Money.ini è 0 o negativo: «%3». Questa conversione "
     u"divide per esso o cambierebbe il segno dell'importo. Correggerlo nella pagina «Option»: "
     u"riga «%4», colonna «%5».",
     u"A taxa %1 da secção [%2] de Money.ini é 0 ou negativa: «%3». Esta conversão divide por "
     u"ela ou mudaria o sinal do montante. Corrija-a na página «Option»: linha «%4», coluna "
     u"«%5».",
     u"Money.ini のセクション [%2] のレート %1 が 0 または負の値です:「%3」。この換算はこの"
     u"レートで割るか、金額の符号を変えてしまいます。「Option」ページの行「%4」、列「%5」で"
     u"修正してください。"},
    // SettingsTitle
    {u"Réglages non enregistrés", u"Settings not saved", u"Einstellungen nicht gespeichert",
     u"Ajustes no guardados", u"Impostazioni non salvate", u"Definições não guardadas",
     u"設定は保存されませんでした"},
    // SettingsNotSaved
    {u"Les réglages n'ont pas pu être enregistrés dans %1.\n\n%2\n\nLe panneau garde vos "
     u"saisies : appuyez de nouveau sur le bouton dès que le fichier peut être écrit.",
     u"The settings could not be saved to %1.\n\n%2\n\nThe panel keeps your entries: press the "
     u"button again once the file can be written.",
     u"Die Einstellungen konnten nicht in %1 gespeichert werden.\n\n%2\n\nIhre Eingaben bleiben "
     u"erhalten: Drücken Sie die Schaltfläche erneut, sobald die Datei geschrieben werden kann.",
     u"No se pudieron guardar los ajustes en %1.\n\n%2\n\nEl panel conserva sus datos: pulse "
     u"de nuevo el botón cuando se pueda escribir el archivo.",
     u"Non è stato possibile salvare le impostazioni in %1.\n\n%2\n\nIl pannello conserva i dati "
     u"inseriti: premere di nuovo il pulsante quando il file potrà essere scritto.",
     u"Não foi possível guardar as definições em %1.\n\n%2\n\nO painel mantém os seus dados: "
     u"carregue de novo no botão quando o ficheiro puder ser escrito.",
     u"設定を %1 に保存できませんでした。\n\n%2\n\n入力内容はそのまま残っています。ファイルに"
     u"書き込めるようになったら、もう一度ボタンを押してください。"},
    // FileNotWritten
    {u"Le fichier n'a pas pu être écrit.", u"The file could not be written.",
     u"Die Datei konnte nicht geschrieben werden.", u"No se pudo escribir el archivo.",
     u"Non è stato possibile scrivere il file.", u"Não foi possível escrever o ficheiro.",
     u"ファイルに書き込めませんでした。"},
    // PrintTitle
    {u"Imprimer", u"Print", u"Drucken", u"Imprimir", u"Stampa", u"Imprimir", u"印刷"},
    // SaveTitle
    {u"Enregistrer", u"Save", u"Speichern", u"Guardar", u"Salva", u"Guardar", u"保存"},
    // NoPrinter
    {u"Aucune imprimante n'est disponible : le ruban n'a pas été imprimé. Choisissez une "
     u"imprimante, ou imprimez dans un fichier PDF.",
     u"No printer is available, so the tape was not printed. Choose a printer, or print to a "
     u"PDF file.",
     u"Es ist kein Drucker verfügbar, daher wurde der Papierstreifen nicht gedruckt. Wählen Sie "
     u"einen Drucker, oder drucken Sie in eine PDF-Datei.",
     u"No hay ninguna impresora disponible, así que el rollo no se imprimió. Elija una "
     u"impresora o imprima en un archivo PDF.",
     u"Nessuna stampante disponibile: il rotolo non è stato stampato. Scegliere una stampante o "
     u"stampare su un file PDF.",
     u"Não há nenhuma impressora disponível, por isso a fita não foi impressa. Escolha uma "
     u"impressora ou imprima para um ficheiro PDF.",
     u"使用できるプリンターがないため、テープは印刷されませんでした。プリンターを選ぶか、"
     u"PDF ファイルに印刷してください。"},
    // TapeNotPrinted
    {u"Le ruban n'a pas été imprimé. %1", u"The tape was not printed. %1",
     u"Der Papierstreifen wurde nicht gedruckt. %1", u"El rollo no se imprimió. %1",
     u"Il rotolo non è stato stampato. %1", u"A fita não foi impressa. %1",
     u"テープは印刷されませんでした。%1"},
    // PrinterNotStarted
    {u"L'imprimante n'a pas pu être démarrée.", u"The printer could not be started.",
     u"Der Drucker konnte nicht gestartet werden.", u"No se pudo iniciar la impresora.",
     u"Non è stato possibile avviare la stampante.", u"Não foi possível iniciar a impressora.",
     u"プリンターを開始できませんでした。"},
    // PrintJobIncomplete
    {u"L'impression n'a pas pu être terminée.", u"The print job could not be completed.",
     u"Der Druckauftrag konnte nicht abgeschlossen werden.",
     u"No se pudo completar el trabajo de impresión.",
     u"Non è stato possibile completare la stampa.", u"Não foi possível concluir a impressão.",
     u"印刷ジョブを完了できませんでした。"},
    // TapeNotSaved
    {u"Le ruban n'a pas pu être enregistré dans « %1 ».\n%2",
     u"The tape could not be saved to \"%1\".\n%2",
     u"Der Papierstreifen konnte nicht in „%1“ gespeichert werden.\n%2",
     u"No se pudo guardar el rollo en «%1».\n%2",
     u"Non è stato possibile salvare il rotolo in «%1».\n%2",
     u"Não foi possível guardar a fita em «%1».\n%2",
     u"テープを「%1」に保存できませんでした。\n%2"},
    // PanelNotCreated
    {u"Le panneau %1 n'a pas pu être créé : %2", u"The panel %1 could not be created: %2",
     u"Das Bedienfeld %1 konnte nicht erstellt werden: %2", u"No se pudo crear el panel %1: %2",
     u"Non è stato possibile creare il pannello %1: %2", u"Não foi possível criar o painel %1: %2",
     u"パネル %1 を作成できませんでした: %2"},
    // LibraryMissing
    {u"la bibliothèque %1 n'existe pas.", u"the library %1 does not exist.",
     u"die Bibliothek %1 existiert nicht.", u"la biblioteca %1 no existe.",
     u"la libreria %1 non esiste.", u"a biblioteca %1 não existe.",
     u"ライブラリ %1 がありません。"},
    // LibraryNotLoaded
    {u"la bibliothèque n'a pas pu être chargée : %1.", u"the library could not be loaded: %1.",
     u"die Bibliothek konnte nicht geladen werden: %1.", u"no se pudo cargar la biblioteca: %1.",
     u"non è stato possibile caricare la libreria: %1.",
     u"não foi possível carregar a biblioteca: %1.", u"ライブラリを読み込めませんでした: %1。"},
    // ClassMissing
    {u"la bibliothèque %1 ne fournit pas cette classe.",
     u"the library %1 does not provide this class.",
     u"die Bibliothek %1 stellt diese Klasse nicht bereit.",
     u"la biblioteca %1 no ofrece esta clase.", u"la libreria %1 non fornisce questa classe.",
     u"a biblioteca %1 não fornece esta classe.",
     u"ライブラリ %1 はこのクラスを提供していません。"},
    // FactoryFailed
    {u"DllGetClassObject a échoué avec le code %1.", u"DllGetClassObject failed with code %1.",
     u"DllGetClassObject ist mit dem Code %1 fehlgeschlagen.",
     u"DllGetClassObject falló con el código %1.", u"DllGetClassObject non è riuscito (codice %1).",
     u"DllGetClassObject falhou com o código %1.",
     u"DllGetClassObject がコード %1 で失敗しました。"},
    // NoApplication
    {u"Aucune application n'a pu ouvrir %1.", u"No application could open %1.",
     u"Keine Anwendung konnte %1 öffnen.", u"Ninguna aplicación pudo abrir %1.",
     u"Nessuna applicazione ha potuto aprire %1.", u"Nenhuma aplicação conseguiu abrir %1.",
     u"%1 を開けるアプリケーションがありませんでした。"},
    // ChooseLanguageFirst
    {u"Choisissez d'abord une langue sur la page « Option » et appuyez sur OK : le document "
     u"Lisez-moi s'ouvre dans cette langue.",
     u"Choose a language on the \"Option\" page first, and press OK: the read-me document opens "
     u"in that language.",
     u"Wählen Sie zuerst auf der Seite „Option“ eine Sprache und drücken Sie OK: Das "
     u"Liesmich-Dokument öffnet sich in dieser Sprache.",
     u"Elija primero un idioma en la página «Option» y pulse OK: el documento Léame se abre en "
     u"ese idioma.",
     u"Scegliere prima una lingua nella pagina «Option» e premere OK: il documento Leggimi si "
     u"apre in quella lingua.",
     u"Escolha primeiro um idioma na página «Option» e carregue em OK: o documento Leia-me abre "
     u"nesse idioma.",
     u"まず「Option」ページで言語を選んで OK を押してください。その言語の説明書が開きます。"},
    // ReadMeMissing
    {u"Le document Lisez-moi %1 est introuvable.", u"The read-me document %1 is missing.",
     u"Das Liesmich-Dokument %1 fehlt.", u"Falta el documento Léame %1.",
     u"Manca il documento Leggimi %1.", u"O documento Leia-me %1 não foi encontrado.",
     u"説明書 %1 が見つかりません。"},
}};

constexpr int English = 1;

} // namespace

char LanguageOfLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::French:
        return 'A';
    case QLocale::English:
        return 'B';
    case QLocale::German:
        return 'C';
    case QLocale::Spanish:
        return 'D';
    case QLocale::Italian:
        return 'E';
    case QLocale::Portuguese:
        return 'F';
    case QLocale::Japanese:
        return 'G';
    default:
        return 0;
    }
}

char MessageLanguage(const QString& tesselIni)
{
    const QByteArray stored = Profile::readBytes(tesselIni, "Langue", "Value");
    if (stored.size() == 1 && stored[0] >= 'A' && stored[0] <= 'G')
        return stored[0];
    const char fromLocale = LanguageOfLocale(QLocale());
    return fromLocale ? fromLocale : 'B';
}

QString MessageText(Message id, char letter)
{
    const int column = letter >= 'A' && letter <= 'G' ? letter - 'A' : English;
    return QString::fromUtf16(Table[std::size_t(id)][std::size_t(column)]);
}

} // namespace Trelk
