/*
 * Words what the program tells its user in seven languages from one table, and fills in arguments
 * only when a language letter is given. MessageText picks a pattern by message and letter;
 * UserMessage::text walks that pattern and asks the argument behind a placeholder for its own text
 * in the same letter; MessageArgument::text gives plain text, a nested UserMessage or, through
 * SystemErrorText, the words for an error number. A message can therefore be made where something
 * fails and be worded later. The rows of the table and the enumerators of Message have to stay in
 * the same order.
 */
#include "common/MessageText.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace Trelk {

namespace {

// One row a message, one column a language in letter order: A French, B English, C German,
// D Spanish, E Italian, F Portuguese, G Japanese.
using Texts = std::array<const char16_t*, 7>;

// MessageText indexes this with the enumerator's value, so a row's position decides which message
// it belongs to; the name above it is only a comment that nothing checks. A row put in at another
// place than its enumerator gives the messages in between the wrong texts. Surplus rows do not
// compile, but with too few the last rows hold null pointers, as do the last columns of a row with
// fewer than seven texts, and those texts come out empty. A number such as %2 must mean the same
// argument in all columns, though its place in the sentence may differ.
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
    // ProductTitle
    {u"Sorvane", u"Sorvane", u"Sorvane", u"Sorvane", u"Sorvane", u"Sorvane", u"Sorvane"},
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
    // PrintModuleNotLoaded
    {u"Le module d'impression n'a pas pu être chargé : %1",
     u"The printing module could not be loaded: %1",
     u"Das Druckmodul konnte nicht geladen werden: %1",
     u"No se pudo cargar el módulo de impresión: %1",
     u"Non è stato possibile caricare il modulo di stampa: %1",
     u"Não foi possível carregar o módulo de impressão: %1",
     u"印刷モジュールを読み込めませんでした: %1"},
    // PrintJobRefused
    {u"Le système d'impression n'a pas accepté le travail : %1",
     u"The print system did not accept the job: %1",
     u"Das Drucksystem hat den Auftrag nicht angenommen: %1",
     u"El sistema de impresión no aceptó el trabajo: %1",
     u"Il sistema di stampa non ha accettato il lavoro: %1",
     u"O sistema de impressão não aceitou o trabalho: %1",
     u"印刷システムがジョブを受け付けませんでした: %1"},
    // PrintJobCancelled
    {u"Le système d'impression a annulé le travail.", u"The print system cancelled the job.",
     u"Das Drucksystem hat den Auftrag abgebrochen.",
     u"El sistema de impresión canceló el trabajo.",
     u"Il sistema di stampa ha annullato il lavoro.",
     u"O sistema de impressão cancelou o trabalho.", u"印刷システムがジョブをキャンセルしました。"},
    // PrintJobCancelledSaying
    {u"Le système d'impression a annulé le travail : %1", u"The print system cancelled the job: %1",
     u"Das Drucksystem hat den Auftrag abgebrochen: %1",
     u"El sistema de impresión canceló el trabajo: %1",
     u"Il sistema di stampa ha annullato il lavoro: %1",
     u"O sistema de impressão cancelou o trabalho: %1",
     u"印刷システムがジョブをキャンセルしました: %1"},
    // PrintJobStopped
    {u"Le système d'impression a arrêté le travail.", u"The print system stopped the job.",
     u"Das Drucksystem hat den Auftrag angehalten.", u"El sistema de impresión detuvo el trabajo.",
     u"Il sistema di stampa ha fermato il lavoro.", u"O sistema de impressão parou o trabalho.",
     u"印刷システムがジョブを停止しました。"},
    // PrintJobStoppedSaying
    {u"Le système d'impression a arrêté le travail : %1", u"The print system stopped the job: %1",
     u"Das Drucksystem hat den Auftrag angehalten: %1",
     u"El sistema de impresión detuvo el trabajo: %1",
     u"Il sistema di stampa ha fermato il lavoro: %1",
     u"O sistema de impressão parou o trabalho: %1", u"印刷システムがジョブを停止しました: %1"},
    // TapeNotSaved
    {u"Le ruban n'a pas pu être enregistré dans « %1 ».\n%2",
     u"The tape could not be saved to \"%1\".\n%2",
     u"Der Papierstreifen konnte nicht in „%1“ gespeichert werden.\n%2",
     u"No se pudo guardar el rollo en «%1».\n%2",
     u"Non è stato possibile salvare il rotolo in «%1».\n%2",
     u"Não foi possível guardar a fita em «%1».\n%2",
     u"テープを「%1」に保存できませんでした。\n%2"},
    // TapeNotSavedOldKept
    {u"Le ruban n'a pas pu être enregistré dans « %1 ».\n%2\nLe fichier garde son ancien "
     u"contenu.",
     u"The tape could not be saved to \"%1\".\n%2\nThe file still holds its old content.",
     u"Der Papierstreifen konnte nicht in „%1“ gespeichert werden.\n%2\nDie Datei enthält "
     u"weiterhin ihren alten Inhalt.",
     u"No se pudo guardar el rollo en «%1».\n%2\nEl archivo conserva su contenido anterior.",
     u"Non è stato possibile salvare il rotolo in «%1».\n%2\nIl file contiene ancora il suo "
     u"vecchio contenuto.",
     u"Não foi possível guardar a fita em «%1».\n%2\nO ficheiro mantém o seu conteúdo anterior.",
     u"テープを「%1」に保存できませんでした。\n%2\nファイルには元の内容が残っています。"},
    // TapeNotSavedOldLost
    {u"Le ruban n'a pas pu être enregistré dans « %1 ».\n%2\nSon ancien contenu n'a pas pu "
     u"être rétabli : le fichier est peut-être incomplet.",
     u"The tape could not be saved to \"%1\".\n%2\nIts old content could not be put back: the "
     u"file may be incomplete.",
     u"Der Papierstreifen konnte nicht in „%1“ gespeichert werden.\n%2\nIhr alter Inhalt "
     u"konnte nicht wiederhergestellt werden: Die Datei ist möglicherweise unvollständig.",
     u"No se pudo guardar el rollo en «%1».\n%2\nNo se pudo restaurar su contenido anterior: "
     u"puede que el archivo esté incompleto.",
     u"Non è stato possibile salvare il rotolo in «%1».\n%2\nNon è stato possibile "
     u"ripristinare il vecchio contenuto: il file potrebbe essere incompleto.",
     u"Não foi possível guardar a fita em «%1».\n%2\nNão foi possível repor o conteúdo "
     u"anterior: o ficheiro pode estar incompleto.",
     u"テープを「%1」に保存できませんでした。\n%2\n元の内容を戻せなかったため、"
     u"ファイルが不完全になっている可能性があります。"},
    // TapeLinkRefused
    {u"Ce nom est un lien, ou passe par un lien, qu'un autre utilisateur a placé dans un "
     u"dossier partagé (un dossier où tous peuvent écrire, avec le bit « sticky »). Un tel lien "
     u"n'est suivi que s'il vous appartient ou appartient au propriétaire du dossier.",
     u"The name is a link, or leads through one, that another user put in a shared folder (a "
     u"folder that everyone may write, with the sticky bit set). Such a link is followed only "
     u"when it belongs to you or to the folder's owner.",
     u"Der Name ist eine Verknüpfung oder führt über eine, die ein anderer Benutzer in einen "
     u"gemeinsamen Ordner gelegt hat (einen Ordner, in den alle schreiben dürfen, mit gesetztem "
     u"Sticky-Bit). Einer solchen Verknüpfung wird nur gefolgt, wenn sie Ihnen oder dem Besitzer "
     u"des Ordners gehört.",
     u"El nombre es un enlace, o pasa por uno, que otro usuario puso en una carpeta compartida "
     u"(una carpeta en la que todos pueden escribir, con el bit sticky activado). Un enlace así "
     u"solo se sigue cuando le pertenece a usted o al propietario de la carpeta.",
     u"Il nome è un collegamento, o passa per un collegamento, che un altro utente ha messo in "
     u"una cartella condivisa (una cartella in cui tutti possono scrivere, con il bit sticky "
     u"impostato). Un collegamento simile viene seguito solo se appartiene all'utente stesso o "
     u"al proprietario della cartella.",
     u"O nome é uma ligação, ou passa por uma, que outro utilizador colocou numa pasta "
     u"partilhada (uma pasta em que todos podem escrever, com o bit sticky ativado). Uma ligação "
     u"assim só é seguida quando lhe pertence a si ou ao dono da pasta.",
     u"この名前は、別のユーザーが共有フォルダー（誰でも書き込めて、スティッキービットが設定された"
     u"フォルダー）に置いたリンクであるか、そのようなリンクを経由しています。このようなリンクは、"
     u"あなたかフォルダーの所有者のものである場合にだけたどります。"},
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
    // NoEntryPoint
    {u"la bibliothèque %1 n'a pas de point d'entrée DllGetClassObject.",
     u"the library %1 has no entry point DllGetClassObject.",
     u"die Bibliothek %1 hat keinen Einstiegspunkt DllGetClassObject.",
     u"la biblioteca %1 no tiene el punto de entrada DllGetClassObject.",
     u"la libreria %1 non ha il punto di ingresso DllGetClassObject.",
     u"a biblioteca %1 não tem o ponto de entrada DllGetClassObject.",
     u"ライブラリ %1 にエントリポイント DllGetClassObject がありません。"},
    // NoPanelCreated
    {u"la fabrique de classes n'a créé aucun panneau.", u"the class factory created no panel.",
     u"die Klassenfabrik hat kein Bedienfeld erstellt.",
     u"la fábrica de clases no creó ningún panel.",
     u"la fabbrica di classi non ha creato alcun pannello.",
     u"a fábrica de classes não criou nenhum painel.",
     u"クラスファクトリーがパネルを作成しませんでした。"},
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
    // LanguageTitle
    {u"Langue non enregistrée", u"Language not saved", u"Sprache nicht gespeichert",
     u"Idioma no guardado", u"Lingua non salvata", u"Idioma não guardado",
     u"言語は保存されませんでした"},
    // LanguageNotSaved
    {u"Les taux de change ont été enregistrés dans %1, mais la langue n'a pas été enregistrée "
     u"dans %2.\n\n%3\n\nLe panneau garde votre choix de langue : appuyez de nouveau sur le "
     u"bouton dès que le fichier peut être écrit.",
     u"The currency rates were saved to %1, but the language was not saved to %2.\n\n%3\n\n"
     u"The panel keeps your language choice: press the button again once the file can be "
     u"written.",
     u"Die Wechselkurse wurden in %1 gespeichert, die Sprache aber nicht in %2.\n\n%3\n\nIhre "
     u"Sprachwahl bleibt erhalten: Drücken Sie die Schaltfläche erneut, sobald die Datei "
     u"geschrieben werden kann.",
     u"Los tipos de cambio se guardaron en %1, pero el idioma no se guardó en %2.\n\n%3\n\nEl "
     u"panel conserva el idioma elegido: pulse de nuevo el botón cuando se pueda escribir el "
     u"archivo.",
     u"I tassi di cambio sono stati salvati in %1, ma la lingua non è stata salvata in "
     u"%2.\n\n%3\n\nIl pannello conserva la lingua scelta: premere di nuovo il pulsante quando "
     u"il file potrà essere scritto.",
     u"As taxas de câmbio foram guardadas em %1, mas o idioma não foi guardado em %2.\n\n%3\n\n"
     u"O painel mantém o idioma escolhido: carregue de novo no botão quando o ficheiro puder "
     u"ser escrito.",
     u"為替レートは %1 に保存されましたが、言語は %2 に保存されませんでした。\n\n%3\n\n"
     u"選んだ言語はそのまま残っています。ファイルに書き込めるようになったら、もう一度ボタンを"
     u"押してください。"},
    // CannotCreateBeside
    {u"Impossible de créer un fichier à côté de %1 : %2", u"Cannot create a file beside %1: %2",
     u"Neben %1 kann keine Datei angelegt werden: %2",
     u"No se puede crear un archivo junto a %1: %2", u"Impossibile creare un file accanto a %1: %2",
     u"Não é possível criar um ficheiro junto a %1: %2", u"%1 の隣にファイルを作成できません: %2"},
    // CannotKeepPermissions
    {u"Impossible de conserver les droits de %1 : %2", u"Cannot keep the permissions of %1: %2",
     u"Die Zugriffsrechte von %1 können nicht beibehalten werden: %2",
     u"No se pueden conservar los permisos de %1: %2",
     u"Impossibile mantenere i permessi di %1: %2",
     u"Não é possível manter as permissões de %1: %2", u"%1 のアクセス権を保てません: %2"},
    // CannotWrite
    {u"Impossible d'écrire %1 : %2", u"Cannot write %1: %2",
     u"%1 kann nicht geschrieben werden: %2", u"No se puede escribir %1: %2",
     u"Impossibile scrivere %1: %2", u"Não é possível escrever %1: %2", u"%1 に書き込めません: %2"},
    // CannotReplace
    {u"Impossible de remplacer %1 : %2", u"Cannot replace %1: %2",
     u"%1 kann nicht ersetzt werden: %2", u"No se puede reemplazar %1: %2",
     u"Impossibile sostituire %1: %2", u"Não é possível substituir %1: %2",
     u"%1 を置き換えられません: %2"},
    // CannotFollowLinks
    {u"Impossible de suivre les liens de %1 : %2", u"Cannot follow the links of %1: %2",
     u"Den Verknüpfungen von %1 kann nicht gefolgt werden: %2",
     u"No se pueden seguir los enlaces de %1: %2", u"Impossibile seguire i collegamenti di %1: %2",
     u"Não é possível seguir as ligações de %1: %2", u"%1 のリンクをたどれません: %2"},
    // CannotRead
    {u"Impossible de lire %1 : %2", u"Cannot read %1: %2", u"%1 kann nicht gelesen werden: %2",
     u"No se puede leer %1: %2", u"Impossibile leggere %1: %2", u"Não é possível ler %1: %2",
     u"%1 を読み込めません: %2"},
    // CannotLock
    {u"Impossible de verrouiller %1 : %2", u"Cannot lock %1: %2",
     u"%1 kann nicht gesperrt werden: %2", u"No se puede bloquear %1: %2",
     u"Impossibile bloccare %1: %2", u"Não é possível bloquear %1: %2",
     u"%1 をロックできません: %2"},
    // NotRegularFile
    {u"Impossible d'écrire %1 : ce n'est pas un fichier ordinaire, et les réglages ne sont "
     u"gardés que dans des fichiers ordinaires.",
     u"Cannot write %1: it is not a regular file, and settings are kept only in regular files.",
     u"%1 kann nicht geschrieben werden: Es ist keine gewöhnliche Datei, und Einstellungen "
     u"werden nur in gewöhnlichen Dateien gespeichert.",
     u"No se puede escribir %1: no es un archivo normal, y los ajustes solo se guardan en "
     u"archivos normales.",
     u"Impossibile scrivere %1: non è un file normale, e le impostazioni sono conservate solo "
     u"in file normali.",
     u"Não é possível escrever %1: não é um ficheiro normal, e as definições só são guardadas "
     u"em ficheiros normais.",
     u"%1 に書き込めません: "
     u"通常のファイルではありません。設定は通常のファイルにだけ保存されます。"},
    // FileTooLarge
    {u"Impossible d'écrire %1 : le fichier dépasse 1 Mio ; il n'est donc pas lu comme fichier "
     u"de réglages et n'est jamais réécrit.",
     u"Cannot write %1: the file is larger than 1 MiB, so it is not read as a settings file and "
     u"is never rewritten.",
     u"%1 kann nicht geschrieben werden: Die Datei ist größer als 1 MiB und wird daher weder "
     u"als Einstellungsdatei gelesen noch neu geschrieben.",
     u"No se puede escribir %1: el archivo ocupa más de 1 MiB, así que no se lee como archivo "
     u"de ajustes y nunca se reescribe.",
     u"Impossibile scrivere %1: il file supera 1 MiB, quindi non viene letto come file di "
     u"impostazioni e non viene mai riscritto.",
     u"Não é possível escrever %1: o ficheiro tem mais de 1 MiB, por isso não é lido como "
     u"ficheiro de definições e nunca é reescrito.",
     u"%1 に書き込めません: ファイルが 1 MiB を超えているため、設定ファイルとして読み込まれず、"
     u"書き換えられることもありません。"},
    // NoFileName
    {u"Aucun nom de fichier de réglages n'a été donné.", u"No settings file name was given.",
     u"Es wurde kein Name für die Einstellungsdatei angegeben.",
     u"No se indicó ningún nombre de archivo de ajustes.",
     u"Non è stato indicato alcun nome di file di impostazioni.",
     u"Não foi indicado nenhum nome de ficheiro de definições.",
     u"設定ファイルの名前が指定されていません。"},
    // NamesFolder
    {u"Impossible d'écrire %1 : ce nom désigne un dossier, pas un fichier de réglages.",
     u"Cannot write %1: it names a folder, not a settings file.",
     u"%1 kann nicht geschrieben werden: Der Name bezeichnet einen Ordner, keine "
     u"Einstellungsdatei.",
     u"No se puede escribir %1: ese nombre designa una carpeta, no un archivo de ajustes.",
     u"Impossibile scrivere %1: il nome indica una cartella, non un file di impostazioni.",
     u"Não é possível escrever %1: o nome designa uma pasta, não um ficheiro de definições.",
     u"%1 に書き込めません: フォルダーの名前であり、設定ファイルではありません。"},
    // FileBusy
    {u"Impossible d'écrire %1 : un autre programme est en train de l'écrire et n'a pas terminé "
     u"au bout de %2 secondes. Rien n'a été modifié ; réessayez dans un instant.",
     u"Cannot write %1: another program is writing it and has not finished after %2 seconds. "
     u"Nothing was changed; try again in a moment.",
     u"%1 kann nicht geschrieben werden: Ein anderes Programm schreibt gerade in die Datei und "
     u"ist nach %2 Sekunden noch nicht fertig. Es wurde nichts geändert; versuchen Sie es "
     u"gleich noch einmal.",
     u"No se puede escribir %1: otro programa lo está escribiendo y no ha terminado tras %2 "
     u"segundos. No se ha cambiado nada; vuelva a intentarlo dentro de un momento.",
     u"Impossibile scrivere %1: un altro programma lo sta scrivendo e non ha finito dopo %2 "
     u"secondi. Non è stato modificato nulla; riprovare tra un momento.",
     u"Não é possível escrever %1: outro programa está a escrevê-lo e não terminou ao fim de %2 "
     u"segundos. Nada foi alterado; tente de novo daqui a pouco.",
     u"%1 に書き込めません: 別のプログラムがこのファイルに書き込み中で、%2 秒たっても終わり"
     u"ません。何も変更されていません。少し待ってからもう一度試してください。"},
    // WouldBeTooLarge
    {u"Impossible d'écrire %1 : avec cette modification, le fichier dépasserait 1 Mio, la plus "
     u"grande taille lue pour un fichier de réglages. Rien n'a été modifié.",
     u"Cannot write %1: with this change the file would be larger than 1 MiB, the largest "
     u"settings file that is read. Nothing was changed.",
     u"%1 kann nicht geschrieben werden: Mit dieser Änderung wäre die Datei größer als 1 MiB, "
     u"die größte Einstellungsdatei, die gelesen wird. Es wurde nichts geändert.",
     u"No se puede escribir %1: con este cambio el archivo ocuparía más de 1 MiB, el mayor "
     u"tamaño de archivo de ajustes que se lee. No se ha cambiado nada.",
     u"Impossibile scrivere %1: con questa modifica il file supererebbe 1 MiB, la dimensione "
     u"massima di un file di impostazioni che viene letto. Non è stato modificato nulla.",
     u"Não é possível escrever %1: com esta alteração o ficheiro teria mais de 1 MiB, o maior "
     u"tamanho de ficheiro de definições que é lido. Nada foi alterado.",
     u"%1 に書き込めません: この変更でファイルが 1 MiB を超えてしまいます。設定ファイルとして"
     u"読み込まれるのは 1 MiB までです。何も変更されていません。"},
    // FolderNotWritable
    {u"Impossible d'écrire %1 : son dossier %2 ne permet pas d'y créer de nouveaux fichiers "
     u"(%3), or l'enregistrement écrit la nouvelle version dans un nouveau fichier de ce dossier "
     u"avant de remplacer l'ancienne. Rien n'a été modifié.",
     u"Cannot write %1: its folder %2 does not let new files be created (%3), and a save writes "
     u"the new version as a new file in that folder before it takes the old one's place. "
     u"Nothing was changed.",
     u"%1 kann nicht geschrieben werden: In seinem Ordner %2 können keine neuen Dateien angelegt "
     u"werden (%3), und beim Speichern wird die neue Fassung zuerst als neue Datei in diesem "
     u"Ordner geschrieben, bevor sie die alte ersetzt. Es wurde nichts geändert.",
     u"No se puede escribir %1: su carpeta %2 no permite crear archivos nuevos (%3), y al "
     u"guardar se escribe la nueva versión como un archivo nuevo en esa carpeta antes de "
     u"sustituir a la anterior. No se ha cambiado nada.",
     u"Impossibile scrivere %1: la sua cartella %2 non consente di creare nuovi file (%3), e il "
     u"salvataggio scrive la nuova versione come nuovo file in quella cartella prima di "
     u"sostituire la vecchia. Non è stato modificato nulla.",
     u"Não é possível escrever %1: a sua pasta %2 não permite criar ficheiros novos (%3), e ao "
     u"guardar a nova versão é escrita como um ficheiro novo nessa pasta antes de substituir a "
     u"antiga. Nada foi alterado.",
     u"%1 に書き込めません: フォルダー %2 に新しいファイルを作成できません（%3）。保存では新しい"
     u"内容をまずこのフォルダーに新しいファイルとして書き込み、それから古いファイルと置き換え"
     u"ます。何も変更されていません。"},
    // FolderMissing
    {u"Impossible d'écrire %1 : le dossier %2 n'existe pas.",
     u"Cannot write %1: the folder %2 does not exist.",
     u"%1 kann nicht geschrieben werden: Der Ordner %2 existiert nicht.",
     u"No se puede escribir %1: la carpeta %2 no existe.",
     u"Impossibile scrivere %1: la cartella %2 non esiste.",
     u"Não é possível escrever %1: a pasta %2 não existe.",
     u"%1 に書き込めません: フォルダー %2 がありません。"},
    // LockInTheWay
    {u"Impossible d'écrire %1 : le nom de son fichier de verrou, %2, est pris par autre chose "
     u"qui ne peut pas être supprimé : %3",
     u"Cannot write %1: the name of its lock file, %2, is taken by something else that cannot "
     u"be removed: %3",
     u"%1 kann nicht geschrieben werden: Der Name seiner Sperrdatei, %2, ist durch etwas anderes "
     u"belegt, das sich nicht entfernen lässt: %3",
     u"No se puede escribir %1: el nombre de su archivo de bloqueo, %2, lo ocupa otra cosa que "
     u"no se puede eliminar: %3",
     u"Impossibile scrivere %1: il nome del suo file di blocco, %2, è occupato da qualcos'altro "
     u"che non si può rimuovere: %3",
     u"Não é possível escrever %1: o nome do seu ficheiro de bloqueio, %2, está ocupado por outra "
     u"coisa que não pode ser removida: %3",
     u"%1 に書き込めません: ロックファイルの名前 %2 を別のものが使っていて、削除できません: "
     u"%3"},
    // LockIsTheFile
    {u"Impossible d'écrire %1 : son fichier de verrou, %2, est un autre nom de ce même fichier "
     u"(un lien physique) et ne peut donc pas servir à le verrouiller. Rien n'a été modifié ; "
     u"supprimer le nom %2 laisse le fichier intact et permet de l'écrire de nouveau.",
     u"Cannot write %1: its lock file, %2, is another name of this same file (a hard link), so "
     u"it cannot serve to lock it. Nothing was changed; removing the name %2 leaves the file as "
     u"it is and lets it be written again.",
     u"%1 kann nicht geschrieben werden: Seine Sperrdatei %2 ist ein weiterer Name derselben "
     u"Datei (eine harte Verknüpfung) und kann sie daher nicht sperren. Es wurde nichts "
     u"geändert; wenn Sie den Namen %2 entfernen, bleibt die Datei erhalten und kann wieder "
     u"geschrieben werden.",
     u"No se puede escribir %1: su archivo de bloqueo, %2, es otro nombre de este mismo archivo "
     u"(un enlace duro), así que no puede servir para bloquearlo. No se ha cambiado nada; al "
     u"eliminar el nombre %2, el archivo queda como está y se puede volver a escribir.",
     u"Impossibile scrivere %1: il suo file di blocco, %2, è un altro nome di questo stesso file "
     u"(un collegamento fisico), quindi non può servire a bloccarlo. Non è stato modificato "
     u"nulla; rimuovendo il nome %2 il file resta com'è e si può scrivere di nuovo.",
     u"Não é possível escrever %1: o seu ficheiro de bloqueio, %2, é outro nome deste mesmo "
     u"ficheiro (uma ligação física), por isso não pode servir para o bloquear. Nada foi "
     u"alterado; remover o nome %2 deixa o ficheiro como está e permite escrevê-lo de novo.",
     u"%1 に書き込めません: ロックファイル %2 はこのファイル自身の別の名前（ハードリンク）なので、"
     u"ロックに使えません。何も変更されていません。名前 %2 を削除しても、ファイルはそのまま残り、"
     u"再び書き込めるようになります。"},
    // LinkRefused
    {u"Impossible d'écrire %1 : ce nom est un lien, ou passe par un lien, qu'un autre "
     u"utilisateur a placé dans un dossier partagé (un dossier où tous peuvent écrire, avec le "
     u"bit « sticky »). Un tel lien n'est suivi que s'il vous appartient ou appartient au "
     u"propriétaire du dossier. Rien n'a été modifié.",
     u"Cannot write %1: the name is a link, or leads through one, that another user put in a "
     u"shared folder (a folder that everyone may write, with the sticky bit set). Such a link "
     u"is followed only when it belongs to you or to the folder's owner. Nothing was changed.",
     u"%1 kann nicht geschrieben werden: Der Name ist eine Verknüpfung oder führt über eine, die "
     u"ein anderer Benutzer in einen gemeinsamen Ordner gelegt hat (einen Ordner, in den alle "
     u"schreiben dürfen, mit gesetztem Sticky-Bit). Einer solchen Verknüpfung wird nur gefolgt, "
     u"wenn sie Ihnen oder dem Besitzer des Ordners gehört. Es wurde nichts geändert.",
     u"No se puede escribir %1: el nombre es un enlace, o pasa por uno, que otro usuario puso en "
     u"una carpeta compartida (una carpeta en la que todos pueden escribir, con el bit sticky "
     u"activado). Un enlace así solo se sigue cuando le pertenece a usted o al propietario de la "
     u"carpeta. No se ha cambiado nada.",
     u"Impossibile scrivere %1: il nome è un collegamento, o passa per un collegamento, che un "
     u"altro utente ha messo in una cartella condivisa (una cartella in cui tutti possono "
     u"scrivere, con il bit sticky impostato). Un collegamento simile viene seguito solo se "
     u"appartiene all'utente stesso o al proprietario della cartella. Non è stato modificato "
     u"nulla.",
     u"Não é possível escrever %1: o nome é uma ligação, ou passa por uma, que outro utilizador "
     u"colocou numa pasta partilhada (uma pasta em que todos podem escrever, com o bit sticky "
     u"ativado). Uma ligação assim só é seguida quando lhe pertence a si ou ao dono da pasta. "
     u"Nada foi alterado.",
     u"%1 に書き込めません: この名前は、別のユーザーが共有フォルダー（誰でも書き込めて、"
     u"スティッキービットが設定されたフォルダー）に置いたリンクであるか、そのようなリンクを経由"
     u"しています。このようなリンクは、あなたかフォルダーの所有者のものである場合にだけたどります。"
     u"何も変更されていません。"},
    // InPlaceOldKept
    {u"Impossible d'écrire %1 : %2. Le fichier a d'autres noms (liens physiques) et est donc "
     u"réécrit sur place ; il garde son ancien contenu.",
     u"Cannot write %1: %2. The file has other names (hard links), so it is rewritten in place; "
     u"it still holds its old content.",
     u"%1 kann nicht geschrieben werden: %2. Die Datei hat weitere Namen (harte Verknüpfungen) "
     u"und wird daher an Ort und Stelle neu geschrieben; sie enthält weiterhin ihren alten "
     u"Inhalt.",
     u"No se puede escribir %1: %2. El archivo tiene otros nombres (enlaces duros), así que se "
     u"reescribe en su sitio; conserva su contenido anterior.",
     u"Impossibile scrivere %1: %2. Il file ha altri nomi (collegamenti fisici), quindi viene "
     u"riscritto sul posto; contiene ancora il suo vecchio contenuto.",
     u"Não é possível escrever %1: %2. O ficheiro tem outros nomes (ligações físicas), por isso é "
     u"reescrito no próprio lugar; mantém o seu conteúdo anterior.",
     u"%1 に書き込めません: %2。このファイルには別の名前（ハードリンク）があるため、その場で"
     u"書き換えます。ファイルには元の内容が残っています。"},
    // InPlaceOldLost
    {u"Impossible d'écrire %1 : %2. Le fichier a d'autres noms (liens physiques) et est donc "
     u"réécrit sur place, et son ancien contenu n'a pas pu être rétabli : le fichier est "
     u"peut-être incomplet.",
     u"Cannot write %1: %2. The file has other names (hard links), so it is rewritten in place, "
     u"and its old content could not be put back: the file may be incomplete.",
     u"%1 kann nicht geschrieben werden: %2. Die Datei hat weitere Namen (harte Verknüpfungen) "
     u"und wird daher an Ort und Stelle neu geschrieben, und ihr alter Inhalt konnte nicht "
     u"wiederhergestellt werden: Die Datei ist möglicherweise unvollständig.",
     u"No se puede escribir %1: %2. El archivo tiene otros nombres (enlaces duros), así que se "
     u"reescribe en su sitio, y no se pudo restaurar su contenido anterior: puede que el "
     u"archivo esté incompleto.",
     u"Impossibile scrivere %1: %2. Il file ha altri nomi (collegamenti fisici), quindi viene "
     u"riscritto sul posto, e non è stato possibile ripristinare il vecchio contenuto: il file "
     u"potrebbe essere incompleto.",
     u"Não é possível escrever %1: %2. O ficheiro tem outros nomes (ligações físicas), por isso é "
     u"reescrito no próprio lugar, e não foi possível repor o conteúdo anterior: o ficheiro pode "
     u"estar incompleto.",
     u"%1 に書き込めません: %2。このファイルには別の名前（ハードリンク）があるため、その場で"
     u"書き換えますが、元の内容を戻せませんでした。ファイルが不完全になっている可能性があります。"},
    // EntryRefused
    {u"Impossible d'écrire %1 : %2.", u"Cannot write %1: %2.",
     u"%1 kann nicht geschrieben werden: %2.", u"No se puede escribir %1: %2.",
     u"Impossibile scrivere %1: %2.", u"Não é possível escrever %1: %2.",
     u"%1 に書き込めません: %2。"},
    // RefusedLineBreak
    {u"une section, une clé ou une valeur contient un saut de ligne ou un caractère NUL",
     u"a section, key or value holds a line break or a NUL character",
     u"ein Abschnitt, Schlüssel oder Wert enthält einen Zeilenumbruch oder ein NUL-Zeichen",
     u"una sección, clave o valor contiene un salto de línea o un carácter NUL",
     u"una sezione, chiave o valore contiene un a capo o un carattere NUL",
     u"uma secção, chave ou valor contém uma quebra de linha ou um carácter NUL",
     u"セクション、キー、値のいずれかに改行または NUL 文字が含まれています"},
    // RefusedEmptySection
    {u"le nom de section est vide", u"the section name is empty", u"der Abschnittsname ist leer",
     u"el nombre de la sección está vacío", u"il nome della sezione è vuoto",
     u"o nome da secção está vazio", u"セクション名が空です"},
    // RefusedEmptyKey
    {u"le nom de clé est vide", u"the key name is empty", u"der Schlüsselname ist leer",
     u"el nombre de la clave está vacío", u"il nome della chiave è vuoto",
     u"o nome da chave está vazio", u"キー名が空です"},
    // RefusedKeyWithEquals
    {u"le nom de clé contient « = »", u"the key name holds \"=\"", u"der Schlüsselname enthält „=“",
     u"el nombre de la clave contiene «=»", u"il nome della chiave contiene «=»",
     u"o nome da chave contém «=»", u"キー名に「=」が含まれています"},
    // RefusedKeyWithBracket
    {u"le nom de clé commence par « [ »", u"the key name begins with \"[\"",
     u"der Schlüsselname beginnt mit „[“", u"el nombre de la clave empieza por «[»",
     u"il nome della chiave inizia con «[»", u"o nome da chave começa por «[»",
     u"キー名が「[」で始まっています"},
    // NoSpace
    {u"Plus de place sur le disque", u"No space left on device",
     u"Auf dem Gerät ist kein Speicherplatz mehr verfügbar", u"No queda espacio en el dispositivo",
     u"Spazio esaurito sul dispositivo", u"Não há espaço livre no dispositivo",
     u"デバイスに空き領域がありません"},
    // AccessDenied
    {u"Permission refusée", u"Permission denied", u"Keine Berechtigung", u"Permiso denegado",
     u"Permesso negato", u"Permissão negada", u"許可がありません"},
    // ReadOnlyFileSystem
    {u"Système de fichiers accessible en lecture seulement", u"Read-only file system",
     u"Dateisystem ist nur lesbar", u"Sistema de ficheros de solo lectura",
     u"File system in sola lettura", u"Sistema de ficheiros só de leitura",
     u"読み込み専用のファイルシステムです"},
    // FileSizeLimit
    {u"Fichier trop volumineux", u"File too large", u"Datei zu groß", u"Fichero demasiado grande",
     u"File troppo grande", u"Ficheiro demasiado grande", u"ファイルが大きすぎます"},
    // QuotaExceeded
    {u"Quota de disque dépassé", u"Disk quota exceeded",
     u"Der zugewiesene Plattenplatz ist "
     u"erschöpft",
     u"Cuota de disco superada", u"Quota disco superata", u"Quota de disco excedida",
     u"ディスク使用量の制限を超えました"},
    // NoSuchFile
    {u"Aucun fichier ou dossier de ce nom", u"No such file or directory",
     u"Datei oder Verzeichnis nicht gefunden", u"No existe el fichero o el directorio",
     u"File o directory non esistente", u"Ficheiro ou pasta inexistente",
     u"そのようなファイルやフォルダーはありません"},
    // NotAFolder
    {u"N'est pas un dossier", u"Not a directory", u"Ist kein Verzeichnis", u"No es un directorio",
     u"Non è una directory", u"Não é uma pasta", u"フォルダーではありません"},
    // IsAFolder
    {u"Est un dossier", u"Is a directory", u"Ist ein Verzeichnis", u"Es un directorio",
     u"È una directory", u"É uma pasta", u"フォルダーです"},
    // InputOutput
    {u"Erreur d'entrée-sortie", u"Input/output error", u"Eingabe-/Ausgabefehler",
     u"Error de entrada/salida", u"Errore di input/output", u"Erro de entrada/saída",
     u"入出力エラー"},
    // TooManyLinks
    {u"Trop de niveaux de liens symboliques", u"Too many levels of symbolic links",
     u"Zu viele Ebenen aus symbolischen Verknüpfungen",
     u"Demasiados niveles de enlaces "
     u"simbólicos",
     u"Troppi livelli di collegamenti simbolici", u"Demasiados níveis de ligações simbólicas",
     u"シンボリックリンクの階層が多すぎます"},
    // NotPermitted
    {u"Opération non permise", u"Operation not permitted", u"Die Operation ist nicht erlaubt",
     u"Operación no permitida", u"Operazione non permessa", u"Operação não permitida",
     u"操作は許可されていません"},
    // NameTooLong
    {u"Nom de fichier trop long", u"File name too long", u"Dateiname zu lang",
     u"Nombre de fichero demasiado largo", u"Nome file troppo lungo",
     u"Nome de ficheiro demasiado longo", u"ファイル名が長すぎます"},
    // RatesNotXml
    {u"%1 n'est pas un fichier XML complet : il s'interrompt ou est mal formé à la ligne %2.",
     u"%1 is not a whole XML file: it breaks off or is malformed at line %2.",
     u"%1 ist keine vollständige XML-Datei: Sie bricht in Zeile %2 ab oder ist dort fehlerhaft.",
     u"%1 no es un archivo XML completo: se interrumpe o está mal formado en la línea %2.",
     u"%1 non è un file XML completo: si interrompe o è malformato alla riga %2.",
     u"%1 não é um ficheiro XML completo: interrompe-se ou está mal formado na linha %2.",
     u"%1 は完全な XML ファイルではありません。%2 行目で途切れているか、形式が正しくありません。"},
    // RatesNotEcb
    {u"%1 n'est pas un fichier de taux de référence de la Banque centrale européenne.",
     u"%1 is not a reference-rates file of the European Central Bank.",
     u"%1 ist keine Referenzkurs-Datei der Europäischen Zentralbank.",
     u"%1 no es un archivo de tipos de referencia del Banco Central Europeo.",
     u"%1 non è un file di tassi di riferimento della Banca centrale europea.",
     u"%1 não é um ficheiro de taxas de referência do Banco Central Europeu.",
     u"%1 は欧州中央銀行の参照レートのファイルではありません。"},
    // RatesNoDay
    {u"%1 ne donne aucun jour de taux.", u"%1 gives no day of rates.",
     u"%1 enthält keinen Tag mit Kursen.", u"%1 no contiene ningún día de tipos.",
     u"%1 non contiene alcun giorno di tassi.", u"%1 não contém nenhum dia de taxas.",
     u"%1 にはレートの日付がありません。"},
    // RatesBadDay
    {u"%1 donne un jour qui n'est pas une date : « %2 ».",
     u"%1 gives a day that is not a date: \"%2\".",
     u"%1 enthält einen Tag, der kein Datum ist: „%2“.",
     u"%1 contiene un día que no es una fecha: «%2».",
     u"%1 contiene un giorno che non è una data: «%2».",
     u"%1 contém um dia que não é uma data: «%2».", u"%1 の日付「%2」は日付ではありません。"},
    // RatesCurrencyMissing
    {u"%1 ne donne aucun taux pour %2 le %3.", u"%1 gives no rate for %2 on %3.",
     u"%1 enthält keinen Kurs für %2 am %3.", u"%1 no contiene ningún tipo para %2 el %3.",
     u"%1 non contiene alcun tasso per %2 il %3.", u"%1 não contém nenhuma taxa para %2 em %3.",
     u"%1 には %3 の %2 のレートがありません。"},
    // RatesBadRate
    {u"Le taux de %2 du %3 dans %1 n'est pas un nombre positif écrit en chiffres : « %4 ».",
     u"The rate for %2 on %3 in %1 is not a positive number written in digits: \"%4\".",
     u"Der Kurs für %2 am %3 in %1 ist keine positive Zahl in Ziffern: „%4“.",
     u"El tipo de %2 del %3 en %1 no es un número positivo escrito en cifras: «%4».",
     u"Il tasso di %2 del %3 in %1 non è un numero positivo scritto in cifre: «%4».",
     u"A taxa de %2 de %3 em %1 não é um número positivo escrito em algarismos: «%4».",
     u"%1 の %3 の %2 のレートは数字で書かれた正の数値ではありません: 「%4」。"},
    // RatesBadValue
    {u"Le taux %2 de la section [%3] de %1 n'est pas un nombre positif : « %4 ».",
     u"The rate %2 in section [%3] of %1 is not a positive number: \"%4\".",
     u"Der Kurs %2 im Abschnitt [%3] von %1 ist keine positive Zahl: „%4“.",
     u"La tasa %2 de la sección [%3] de %1 no es un número positivo: «%4».",
     u"Il tasso %2 nella sezione [%3] di %1 non è un numero positivo: «%4».",
     u"A taxa %2 da secção [%3] de %1 não é um número positivo: «%4».",
     u"%1 のセクション [%3] のレート %2 は正の数値ではありません: 「%4」。"},
    // RatesNone
    {u"%1 ne contient aucun des quinze taux de Money.ini ([Money], [DMoney], [YenMoney]).",
     u"%1 holds none of the fifteen rates of Money.ini ([Money], [DMoney], [YenMoney]).",
     u"%1 enthält keinen der fünfzehn Kurse von Money.ini ([Money], [DMoney], [YenMoney]).",
     u"%1 no contiene ninguna de las quince tasas de Money.ini ([Money], [DMoney], [YenMoney]).",
     u"%1 non contiene nessuno dei quindici tassi di Money.ini ([Money], [DMoney], [YenMoney]).",
     u"%1 não contém nenhuma das quinze taxas de Money.ini ([Money], [DMoney], [YenMoney]).",
     u"%1 には Money.ini の 15 個のレート（[Money]、[DMoney]、[YenMoney]）が一つもありません。"},
    // DownloadNoNetwork
    {u"Impossible de télécharger les taux depuis %1 : aucune connexion au réseau.",
     u"The rates could not be downloaded from %1: there is no network connection.",
     u"Die Kurse konnten nicht von %1 heruntergeladen werden: Es besteht keine "
     u"Netzwerkverbindung.",
     u"No se pudieron descargar los tipos desde %1: no hay conexión de red.",
     u"Impossibile scaricare i tassi da %1: nessuna connessione di rete.",
     u"Não foi possível transferir as taxas de %1: não há ligação à rede.",
     u"%1 からレートをダウンロードできませんでした。ネットワークに接続されていません。"},
    // DownloadHostNotFound
    {u"Impossible de télécharger les taux depuis %1 : le serveur %2 est introuvable.",
     u"The rates could not be downloaded from %1: the server %2 was not found.",
     u"Die Kurse konnten nicht von %1 heruntergeladen werden: Der Server %2 wurde nicht "
     u"gefunden.",
     u"No se pudieron descargar los tipos desde %1: no se encontró el servidor %2.",
     u"Impossibile scaricare i tassi da %1: il server %2 non è stato trovato.",
     u"Não foi possível transferir as taxas de %1: o servidor %2 não foi encontrado.",
     u"%1 からレートをダウンロードできませんでした。サーバー %2 が見つかりません。"},
    // DownloadCertificate
    {u"Impossible de télécharger les taux depuis %1 : le certificat du serveur n'a pas pu "
     u"être vérifié (TLS).",
     u"The rates could not be downloaded from %1: the server's certificate could not be "
     u"verified (TLS).",
     u"Die Kurse konnten nicht von %1 heruntergeladen werden: Das Zertifikat des Servers "
     u"konnte nicht geprüft werden (TLS).",
     u"No se pudieron descargar los tipos desde %1: no se pudo verificar el certificado del "
     u"servidor (TLS).",
     u"Impossibile scaricare i tassi da %1: non è stato possibile verificare il certificato "
     u"del server (TLS).",
     u"Não foi possível transferir as taxas de %1: não foi possível verificar o certificado "
     u"do servidor (TLS).",
     u"%1 からレートをダウンロードできませんでした。サーバーの証明書を検証できません（TLS）。"},
    // DownloadHttpStatus
    {u"Impossible de télécharger les taux depuis %1 : le serveur a répondu par le statut "
     u"HTTP %2.",
     u"The rates could not be downloaded from %1: the server answered with HTTP status %2.",
     u"Die Kurse konnten nicht von %1 heruntergeladen werden: Der Server antwortete mit dem "
     u"HTTP-Status %2.",
     u"No se pudieron descargar los tipos desde %1: el servidor respondió con el estado "
     u"HTTP %2.",
     u"Impossibile scaricare i tassi da %1: il server ha risposto con lo stato HTTP %2.",
     u"Não foi possível transferir as taxas de %1: o servidor respondeu com o estado HTTP %2.",
     u"%1 からレートをダウンロードできませんでした。サーバーの応答は HTTP ステータス %2 "
     u"でした。"},
    // DownloadTooLarge
    {u"Impossible de télécharger les taux depuis %1 : le fichier dépasse %2.",
     u"The rates could not be downloaded from %1: the file is larger than %2.",
     u"Die Kurse konnten nicht von %1 heruntergeladen werden: Die Datei ist größer als %2.",
     u"No se pudieron descargar los tipos desde %1: el archivo supera %2.",
     u"Impossibile scaricare i tassi da %1: il file supera %2.",
     u"Não foi possível transferir as taxas de %1: o ficheiro é maior do que %2.",
     u"%1 からレートをダウンロードできませんでした。ファイルが %2 を超えています。"},
    // DownloadTimedOut
    {u"Impossible de télécharger les taux depuis %1 : aucune réponse complète en %2 secondes.",
     u"The rates could not be downloaded from %1: no whole answer came within %2 seconds.",
     u"Die Kurse konnten nicht von %1 heruntergeladen werden: Innerhalb von %2 Sekunden kam "
     u"keine vollständige Antwort.",
     u"No se pudieron descargar los tipos desde %1: no llegó una respuesta completa en %2 "
     u"segundos.",
     u"Impossibile scaricare i tassi da %1: nessuna risposta completa entro %2 secondi.",
     u"Não foi possível transferir as taxas de %1: não chegou uma resposta completa em %2 "
     u"segundos.",
     u"%1 からレートをダウンロードできませんでした。%2 秒以内に完全な応答がありませんでした。"},
    // DownloadAddressRefused
    {u"Les taux ne sont pas téléchargés depuis %1 : seule une adresse https:// est acceptée "
     u"(http:// seulement pour cet ordinateur lui-même).",
     u"The rates are not downloaded from %1: only an https:// address is accepted (http:// "
     u"only for this computer itself).",
     u"Die Kurse werden nicht von %1 heruntergeladen: Nur eine https://-Adresse wird "
     u"angenommen (http:// nur für diesen Computer selbst).",
     u"Los tipos no se descargan desde %1: solo se acepta una dirección https:// (http:// "
     u"solo para este mismo ordenador).",
     u"I tassi non vengono scaricati da %1: è accettato solo un indirizzo https:// (http:// "
     u"solo per questo computer stesso).",
     u"As taxas não são transferidas de %1: só é aceite um endereço https:// (http:// só para "
     u"este próprio computador).",
     u"%1 からはレートをダウンロードしません。https:// のアドレスだけを受け付けます（http:// "
     u"はこのコンピューター自身の場合のみ）。"},
    // DownloadRedirectRefused
    {u"Impossible de télécharger les taux depuis %1 : le serveur renvoie vers une adresse "
     u"moins sûre.",
     u"The rates could not be downloaded from %1: the server sends the request on to a less "
     u"safe address.",
     u"Die Kurse konnten nicht von %1 heruntergeladen werden: Der Server leitet auf eine "
     u"weniger sichere Adresse weiter.",
     u"No se pudieron descargar los tipos desde %1: el servidor redirige a una dirección "
     u"menos segura.",
     u"Impossibile scaricare i tassi da %1: il server reindirizza a un indirizzo meno sicuro.",
     u"Não foi possível transferir as taxas de %1: o servidor redireciona para um endereço "
     u"menos seguro.",
     u"%1 からレートをダウンロードできませんでした。サーバーが安全性の低いアドレスへ"
     u"転送しています。"},
    // DownloadFailed
    {u"Impossible de télécharger les taux depuis %1.",
     u"The rates could not be downloaded from %1.",
     u"Die Kurse konnten nicht von %1 heruntergeladen werden.",
     u"No se pudieron descargar los tipos desde %1.", u"Impossibile scaricare i tassi da %1.",
     u"Não foi possível transferir as taxas de %1.",
     u"%1 からレートをダウンロードできませんでした。"},
    // DownloadModuleNotLoaded
    {u"Le module de téléchargement n'a pas pu être chargé : %1",
     u"The download module could not be loaded: %1",
     u"Das Download-Modul konnte nicht geladen werden: %1",
     u"No se pudo cargar el módulo de descarga: %1",
     u"Impossibile caricare il modulo di download: %1",
     u"Não foi possível carregar o módulo de transferência: %1",
     u"ダウンロードモジュールを読み込めません: %1"},
    // KeyMultiply
    {u"Multiplier", u"Multiply", u"Multiplizieren", u"Multiplicar", u"Moltiplica", u"Multiplicar",
     u"掛け算"},
    // KeyDivide
    {u"Diviser", u"Divide", u"Dividieren", u"Dividir", u"Dividi", u"Dividir", u"割り算"},
    // KeySquare
    {u"Carré", u"Square", u"Quadrat", u"Cuadrado", u"Quadrato", u"Quadrado", u"2乗"},
    // KeySquareRoot
    {u"Racine carrée", u"Square root", u"Quadratwurzel", u"Raíz cuadrada", u"Radice quadrata",
     u"Raiz quadrada", u"平方根"},
    // KeyChangeSign
    {u"Changer de signe", u"Change sign", u"Vorzeichen wechseln", u"Cambiar de signo",
     u"Cambia segno", u"Trocar o sinal", u"符号の反転"},
    // KeyPi
    {u"Nombre pi", u"Pi", u"Kreiszahl Pi", u"Número pi", u"Pi greco", u"Número pi", u"円周率"},
    // KeyPower
    {u"Puissance", u"Power", u"Potenz", u"Potencia", u"Potenza", u"Potência", u"べき乗"},
    // KeyPercentOf
    {u"Pourcentage de", u"Percent of", u"Prozent von", u"Porcentaje de", u"Percentuale di",
     u"Percentagem de", u"パーセント計算"},
    // KeyPrintTape
    {u"Imprimer le ruban", u"Print the tape", u"Papierstreifen drucken", u"Imprimir el rollo",
     u"Stampa il rotolo", u"Imprimir a fita", u"テープを印刷"},
    // KeySaveTape
    {u"Enregistrer le ruban", u"Save the tape", u"Papierstreifen speichern", u"Guardar el rollo",
     u"Salva il rotolo", u"Guardar a fita", u"テープを保存"},
    // CurrencyList
    {u"Liste des devises", u"Currency list", u"Währungsliste", u"Lista de divisas",
     u"Elenco delle valute", u"Lista de moedas", u"通貨の一覧"},
    // UnitList
    {u"Liste des unités", u"Unit list", u"Einheitenliste", u"Lista de unidades",
     u"Elenco delle unità", u"Lista de unidades", u"単位の一覧"},
    // LanguageGroup
    {u"Langue", u"Language", u"Sprache", u"Idioma", u"Lingua", u"Idioma", u"言語"},
    // EntryLine
    {u"Ligne de saisie", u"Entry line", u"Eingabezeile", u"Línea de entrada", u"Riga di immissione",
     u"Linha de entrada", u"入力行"},
    // Tape
    {u"Ruban", u"Tape", u"Papierstreifen", u"Rollo", u"Rotolo", u"Fita", u"テープ"},
    // Amount
    {u"Montant", u"Amount", u"Betrag", u"Cantidad", u"Importo", u"Montante", u"金額"},
    // RateBoxMoneyDollarsUS
    {u"Euros pour un dollar américain", u"Euros for one US dollar", u"Euro für einen US-Dollar",
     u"Euros por un dólar estadounidense", u"Euro per un dollaro statunitense",
     u"Euros por um dólar americano", u"1米ドルあたりのユーロ"},
    // RateBoxMoneyLivreEn
    {u"Livres sterling pour un euro", u"Pounds sterling for one euro",
     u"Pfund Sterling für einen Euro", u"Libras esterlinas por un euro", u"Sterline per un euro",
     u"Libras esterlinas por um euro", u"1ユーロあたりの英ポンド"},
    // RateBoxMoneyYen
    {u"Yens pour un euro", u"Yen for one euro", u"Yen für einen Euro", u"Yenes por un euro",
     u"Yen per un euro", u"Ienes por um euro", u"1ユーロあたりの円"},
    // RateBoxMoneyDollarsCa
    {u"Dollars canadiens pour un euro", u"Canadian dollars for one euro",
     u"Kanadische Dollar für einen Euro", u"Dólares canadienses por un euro",
     u"Dollari canadesi per un euro", u"Dólares canadianos por um euro",
     u"1ユーロあたりのカナダドル"},
    // RateBoxMoneyEuro
    {u"Euros pour un euro", u"Euros for one euro", u"Euro für einen Euro", u"Euros por un euro",
     u"Euro per un euro", u"Euros por um euro", u"1ユーロあたりのユーロ"},
    // RateBoxDMoneyDollarsUS
    {u"Dollars américains pour un dollar américain", u"US dollars for one US dollar",
     u"US-Dollar für einen US-Dollar", u"Dólares estadounidenses por un dólar estadounidense",
     u"Dollari statunitensi per un dollaro statunitense",
     u"Dólares americanos por um dólar americano", u"1米ドルあたりの米ドル"},
    // RateBoxDMoneyLivreEn
    {u"Livres sterling pour un dollar américain", u"Pounds sterling for one US dollar",
     u"Pfund Sterling für einen US-Dollar", u"Libras esterlinas por un dólar estadounidense",
     u"Sterline per un dollaro statunitense", u"Libras esterlinas por um dólar americano",
     u"1米ドルあたりの英ポンド"},
    // RateBoxDMoneyYen
    {u"Yens pour un dollar américain", u"Yen for one US dollar", u"Yen für einen US-Dollar",
     u"Yenes por un dólar estadounidense", u"Yen per un dollaro statunitense",
     u"Ienes por um dólar americano", u"1米ドルあたりの円"},
    // RateBoxDMoneyDollarsCa
    {u"Dollars canadiens pour un dollar américain", u"Canadian dollars for one US dollar",
     u"Kanadische Dollar für einen US-Dollar", u"Dólares canadienses por un dólar estadounidense",
     u"Dollari canadesi per un dollaro statunitense", u"Dólares canadianos por um dólar americano",
     u"1米ドルあたりのカナダドル"},
    // RateBoxDMoneyEuro
    {u"Euros pour un dollar américain", u"Euros for one US dollar", u"Euro für einen US-Dollar",
     u"Euros por un dólar estadounidense", u"Euro per un dollaro statunitense",
     u"Euros por um dólar americano", u"1米ドルあたりのユーロ"},
    // RateBoxYenMoneyDollarsUS
    {u"Dollars américains pour un yen", u"US dollars for one yen", u"US-Dollar für einen Yen",
     u"Dólares estadounidenses por un yen", u"Dollari statunitensi per uno yen",
     u"Dólares americanos por um iene", u"1円あたりの米ドル"},
    // RateBoxYenMoneyLivreEn
    {u"Livres sterling pour un yen", u"Pounds sterling for one yen",
     u"Pfund Sterling für einen Yen", u"Libras esterlinas por un yen", u"Sterline per uno yen",
     u"Libras esterlinas por um iene", u"1円あたりの英ポンド"},
    // RateBoxYenMoneyYen
    {u"Yens pour un yen", u"Yen for one yen", u"Yen für einen Yen", u"Yenes por un yen",
     u"Yen per uno yen", u"Ienes por um iene", u"1円あたりの円"},
    // RateBoxYenMoneyDollarsCa
    {u"Dollars canadiens pour un yen", u"Canadian dollars for one yen",
     u"Kanadische Dollar für einen Yen", u"Dólares canadienses por un yen",
     u"Dollari canadesi per uno yen", u"Dólares canadianos por um iene", u"1円あたりのカナダドル"},
    // RateBoxYenMoneyEuro
    {u"Euros pour un yen", u"Euros for one yen", u"Euro für einen Yen", u"Euros por un yen",
     u"Euro per uno yen", u"Euros por um iene", u"1円あたりのユーロ"},
    // RateBoxNotRate
    {u"%1. Ce n'est pas un nombre positif : le convertisseur ne peut pas l'utiliser.",
     u"%1. This is not a positive number, so the converter cannot use it.",
     u"%1. Das ist keine positive Zahl, daher kann der Umrechner sie nicht verwenden.",
     u"%1. No es un número positivo, así que el conversor no puede usarlo.",
     u"%1. Non è un numero positivo, quindi il convertitore non può usarlo.",
     u"%1. Não é um número positivo, por isso o conversor não o pode usar.",
     u"%1。正の数値ではないため、換算には使えません。"},
    // ReferenceRatesButton
    {u"Taux de\nréférence...", u"Reference\nrates...", u"Referenz-\nkurse...",
     u"Tipos de\nreferencia...", u"Tassi di\nriferimento...", u"Taxas de\nreferência...",
     u"参照\nレート..."},
    // ReferenceRatesTitle
    {u"Taux de référence", u"Reference rates", u"Referenzkurse", u"Tipos de referencia",
     u"Tassi di riferimento", u"Taxas de referência", u"参照レート"},
    // OpenRatesFile
    {u"Ouvrir un fichier...", u"Open a file...", u"Datei öffnen...", u"Abrir un fichero...",
     u"Apri un file...", u"Abrir um ficheiro...", u"ファイルを開く..."},
    // DownloadRates
    {u"Télécharger", u"Download", u"Herunterladen", u"Descargar", u"Scarica", u"Descarregar",
     u"ダウンロード"},
    // StopDownload
    {u"Arrêter le téléchargement", u"Stop the download", u"Download abbrechen",
     u"Detener la descarga", u"Interrompi lo scaricamento", u"Parar a transferência",
     u"ダウンロードを中止"},
    // PutIntoGrid
    {u"Mettre dans la grille", u"Put into the grid", u"In das Raster übernehmen",
     u"Poner en la cuadrícula", u"Inserisci nella griglia", u"Pôr na grelha", u"表に入れる"},
    // CancelRates
    {u"Annuler", u"Cancel", u"Abbrechen", u"Cancelar", u"Annulla", u"Cancelar", u"キャンセル"},
    // RatesSource
    {u"Source : %1", u"Source: %1", u"Quelle: %1", u"Origen: %1", u"Origine: %1", u"Origem: %1",
     u"出典: %1"},
    // RatesDate
    {u"Taux du %1", u"Rates of %1", u"Kurse vom %1", u"Tipos del %1", u"Tassi del %1",
     u"Taxas de %1", u"%1 のレート"},
    // RatesNoDate
    {u"Le fichier ne donne aucune date.", u"The file gives no date.",
     u"Die Datei nennt kein Datum.", u"El fichero no indica ninguna fecha.",
     u"Il file non indica alcuna data.", u"O ficheiro não indica nenhuma data.",
     u"ファイルに日付がありません。"},
    // RatesStale
    {u"Ces taux datent de %1 jours : il en existe sans doute de plus récents.",
     u"These rates are %1 days old: newer ones are likely to exist.",
     u"Diese Kurse sind %1 Tage alt: Es gibt wahrscheinlich neuere.",
     u"Estos tipos tienen %1 días: probablemente los hay más recientes.",
     u"Questi tassi hanno %1 giorni: probabilmente ce ne sono di più recenti.",
     u"Estas taxas têm %1 dias: provavelmente há outras mais recentes.",
     u"このレートは %1 日前のものです。より新しいレートがあるはずです。"},
    // RatesReading
    {u"Téléchargement de %1…", u"Downloading %1…", u"%1 wird heruntergeladen…", u"Descargando %1…",
     u"Scaricamento di %1…", u"A descarregar %1…", u"%1 をダウンロード中…"},
    // RatesDownloadStopped
    {u"Le téléchargement a été arrêté ; rien n'a changé.",
     u"The download was stopped; nothing has changed.",
     u"Der Download wurde abgebrochen; nichts wurde geändert.",
     u"La descarga se ha detenido; no ha cambiado nada.",
     u"Lo scaricamento è stato interrotto; non è cambiato nulla.",
     u"A transferência foi parada; nada mudou.",
     u"ダウンロードを中止しました。何も変更していません。"},
    // RatesPreview
    {u"Ce que la grille recevrait", u"What the grid would receive", u"Was das Raster erhielte",
     u"Lo que recibiría la cuadrícula", u"Ciò che la griglia riceverebbe",
     u"O que a grelha receberia", u"表に入る値"},
    // RatesColumnBox
    {u"Case", u"Box", u"Feld", u"Casilla", u"Casella", u"Caixa", u"ボックス"},
    // RatesColumnNow
    {u"Actuel", u"Now", u"Jetzt", u"Actual", u"Attuale", u"Atual", u"現在"},
    // RatesColumnNew
    {u"Nouveau", u"New", u"Neu", u"Nuevo", u"Nuovo", u"Novo", u"新しい値"},
    // RatesKeyMissing
    {u"absent du fichier : reste tel quel", u"not in the file: stays as it is",
     u"nicht in der Datei: bleibt, wie es ist", u"no está en el fichero: se queda como está",
     u"non è nel file: resta com'è", u"não está no ficheiro: fica como está",
     u"ファイルにありません（変更なし）"},
    // RatesNothingYet
    {u"Ouvrez un fichier de taux ou téléchargez les taux du jour pour les voir ici avant de "
     u"les mettre dans la grille.",
     u"Open a rates file or download today's rates to see them here before they go into the "
     u"grid.",
     u"Öffnen Sie eine Kursdatei oder laden Sie die heutigen Kurse herunter, um sie hier zu "
     u"sehen, bevor sie in das Raster kommen.",
     u"Abra un fichero de tipos o descargue los tipos del día para verlos aquí antes de "
     u"ponerlos en la cuadrícula.",
     u"Aprire un file di tassi o scaricare i tassi del giorno per vederli qui prima di "
     u"inserirli nella griglia.",
     u"Abra um ficheiro de taxas ou descarregue as taxas do dia para as ver aqui antes de as "
     u"pôr na grelha.",
     u"レートのファイルを開くか、今日のレートをダウンロードすると、表に入れる前にここで確認できます"
     u"。"},
}};

// The column that MessageText falls back on for a letter outside 'A' to 'G'. It is an index into a
// Texts row, where A is 0 and B is 1, so it has to move along if the languages are ever put in
// another order. Because unknown letters land here, a message asked for without a usable language
// letter still says something, and the index never leaves the row.
constexpr int English = 1;

} // namespace

// Gets the bare pattern of one message: placeholders such as %1 are still in it, and
// UserMessage::text is what fills them. A title or label without placeholders can be used straight
// from here: MessageText(Message::PrintTitle, 'C') gives "Drucken". The id becomes an index
// without a range check, so it has to name a real message; Message::Count is one past the last
// row. The letter, by contrast, may be any char.
QString MessageText(Message id, char letter)
{
    // The letters follow one another, so subtracting 'A' gives the column: 'A' becomes 0, 'D'
    // becomes 3 (Spanish) and 'G' becomes 6, the last one. Both ends are tested first, which keeps
    // the index within 0 to 6. A lower-case 'd', a space or a zero char fails the test and gives
    // English. Another language needs a longer Texts row and a higher upper bound here at the same
    // time; with the row alone its column would never be chosen.
    const int column = letter >= 'A' && letter <= 'G' ? letter - 'A' : English;
    // fromUtf16 is given no length, so it reads up to the NUL that ends the literal and copies the
    // characters into the string it returns; a table text can therefore hold no NUL of its own.
    // For a null pointer, from a row or column that was left unfilled, it returns a null QString,
    // so such a gap shows as an empty text. The casts turn the enumerator and the column, which is
    // never negative, into the unsigned index that std::array takes.
    return QString::fromUtf16(Table[std::size_t(id)][std::size_t(column)]);
}

// Holds text that does not depend on the language, such as a file name or what the user typed.
// Only m_text is set here: m_kind keeps the default the class gives it, and text() hands this
// string back because no other kind has been chosen. The string is taken by value and moved into
// place, so passing a temporary costs no second copy. UserMessage::text inserts it as it stands,
// and a "%1" inside it is not expanded.
MessageArgument::MessageArgument(QString text) : m_text(std::move(text)) {}

// Keeps a copy of the message for itself, so the caller's object may change or go away before the
// text is asked for. The copy is on the heap because the two types contain each other: a
// UserMessage has arguments, and an argument may have a UserMessage, which plain members could not
// express. The kind and the pointer are set together, and text() counts on that when it follows
// the pointer untested. A nested message can be a reason in mid-sentence: LibraryMissing, "the
// library %1 does not exist.", fits the %2 of PanelNotCreated.
MessageArgument::MessageArgument(const UserMessage& message)
    : m_kind(Kind::Message), m_message(std::make_unique<UserMessage>(message))
{}

// A std::unique_ptr cannot be copied, so a defaulted copy constructor would be deleted; this one
// makes a new UserMessage from the one pointed to. Two arguments thus never own the same message,
// and destroying one leaves the other whole. The pointer is null for plain text and for system
// errors, and stays null in the copy. m_kind is taken over as it is, which keeps a Kind::Sentence
// argument a sentence. A member added to the class has to be added to this list too, or copies
// lose its value without any error.
MessageArgument::MessageArgument(const MessageArgument& other)
    : m_kind(other.m_kind), m_text(other.m_text),
      m_message(other.m_message ? std::make_unique<UserMessage>(*other.m_message) : nullptr),
      m_error(other.m_error)
{}

// Hands the heap message over instead of making a new one. The source keeps its m_kind, but its
// m_message is null afterwards, and text() would follow that pointer for a nested message; after a
// move the source should only be assigned to or destroyed. The noexcept matters to containers such
// as std::vector: while growing they move elements only if that cannot throw, and otherwise copy
// them, which here means a new UserMessage for each nested one.
MessageArgument::MessageArgument(MessageArgument&& other) noexcept = default;

// Copies first and takes over afterwards: the whole copy is made in a temporary, and only the move
// assignment that follows touches this object. If copying throws, for instance because memory runs
// out, the old value is still there. The same order allows assigning from an argument that lies
// inside this one's own message, because the old message is deleted only once the copy is
// complete. Going through the copy constructor also leaves a single place that knows how to
// duplicate the members.
MessageArgument& MessageArgument::operator=(const MessageArgument& other)
{
    // The test only spares a needless copy; assigning an object to itself would work without it,
    // since the temporary is finished before anything is overwritten. MessageArgument(other) is a
    // temporary, so the assignment below picks the move overload and does not call this operator
    // again.
    if (this != &other)
        *this = MessageArgument(other);
    return *this;
}

// Replaces the members one by one. When m_message is overwritten, std::unique_ptr deletes the
// message that was held before, together with the arguments inside it. The copy assignment above
// ends here too, with its temporary as the source. Nothing is allocated on the way, which fits the
// noexcept: once the copy exists, taking it over cannot fail halfway and leave a kind without its
// message.
MessageArgument& MessageArgument::operator=(MessageArgument&& other) noexcept = default;

// Deletes the nested message, whose arguments delete theirs in turn, so a whole tree of messages
// goes with its outermost argument. The definition stands here, where UserMessage is a complete
// type, because std::unique_ptr needs the complete type to delete it; the move assignment, which
// also may delete one, has the same need. Defaulted at a point where UserMessage is only declared,
// it would not compile.
MessageArgument::~MessageArgument() = default;

// Keeps an error number as a number and leaves the wording to text(), so the letter given then
// decides the language, whatever language was in use when the call failed. The code has to be
// saved right after the failing call, because later library calls may change errno. Having its own
// named function keeps a number that stands for an error apart from one that is to be shown as
// digits, such as the seconds in FileBusy.
MessageArgument MessageArgument::systemError(int code)
{
    // Starts from an argument with default members; m_text and m_message stay empty, since text()
    // uses neither of them for a system error.
    MessageArgument argument;
    // text() reads m_error only for Kind::SystemError. Without this line the number would be
    // stored but never looked at, and the placeholder would be filled from the empty m_text
    // instead.
    argument.m_kind = Kind::SystemError;
    // The number is not checked, so a code that has no translation is accepted as well and is
    // worded by the C library later. EIO, for example, becomes "Input/output error" for the letter
    // 'B' and "Eingabe-/Ausgabefehler" for 'C', from the same stored value.
    argument.m_error = code;
    return argument;
}

// Wraps a message so that its text can stand as a sentence by itself: text() adds a '.' where the
// filled-in text does not end with one, and puts FileNotWritten in place of a null message. That
// suits a placeholder that has a paragraph or sentence to itself, such as the %2 of
// SettingsNotSaved. In mid-sentence the plain constructor is the one to use: EntryRefused reads
// "Cannot write %1: %2." and brings its own full stop, so a sentence there would end with two.
MessageArgument MessageArgument::sentence(const UserMessage& message)
{
    // The constructor does the copying and sets the pointer that Kind::Sentence needs. A null
    // message is copied like any other; whether it is null is asked only when the text is made.
    MessageArgument argument(message);
    // Has to come after the construction, which has set Kind::Message. The two kinds store their
    // message in the same way and differ only in how text() ends it, so changing the tag is
    // enough. Without this line a null message would leave an empty paragraph and no full stop
    // would be added.
    argument.m_kind = Kind::Sentence;
    // Returning the local variable by its name builds it in the caller's place or moves it, so the
    // message copied above is not copied a second time.
    return argument;
}

// Makes the text anew at each call and keeps nothing, so one argument can be asked for 'A' and
// afterwards for 'C'. The letter is passed down, which puts a nested reason into the same language
// as the message around it. Control goes back and forth between this method and UserMessage::text
// until it reaches plain text, a system error or a message without placeholders. It comes to an
// end because an argument owns its own copy of a message, so no message can contain itself.
QString MessageArgument::text(char letter) const
{
    // There is no default label, so a compiler that checks switches over an enum can report a kind
    // that was added without a case here. At run time such a kind would end at the last line and
    // give m_text. Of the four cases, Kind::Text alone leaves through break; the other three
    // return on their own.
    switch (m_kind) {
    case Kind::Text:
        break;
    // The pointer is followed without a test, because the constructor that chooses this kind fills
    // it at the same time. A null message gives an empty string here, and the placeholder vanishes
    // from the text around it: "The panel %1 could not be created: %2" would then end after the
    // colon. Kind::Sentence is the kind that puts other words in its place.
    case Kind::Message:
        return m_message->text(letter);
    // The braces give the local string a scope of its own. Without them the jump to the
    // Kind::SystemError label would pass over the initialization of a variable that is still in
    // scope, which C++ does not allow.
    case Kind::Sentence: {
        // A null message has no words, and a failure report with an empty paragraph would give the
        // user no reason at all. The general sentence, "The file could not be written." in
        // English, takes its place. It returns before the full-stop step because the texts of that
        // row already are whole sentences with their own end. The fallback speaks of writing a
        // file, so sentence() belongs in reports of a failed save; elsewhere a null message would
        // name a wrong cause.
        if (m_message->isNull())
            return MessageText(Message::FileNotWritten, letter);
        // The message is filled in before its end is looked at, because the last characters can
        // come from an argument. TapeNotPrinted ends with %1: once "The printer could not be
        // started." has been put in, the text has its full stop, which the pattern alone would not
        // show.
        const QString text = m_message->text(letter);
        // CannotReplace with the name "a.ini" and EACCES gives "Cannot replace a.ini: Permission
        // denied" for 'B', and a full stop is added. "The file could not be written." already ends
        // with one and is returned as it is; adding one each time would double it. This lets a
        // pattern such as SettingsNotSaved put a blank line after its %2 without knowing which
        // kind of message fills it.
        return text.endsWith(u'.') ? text : text + u'.';
    }
    case Kind::SystemError:
        // The number is turned into words only now, for the letter of this call. The translated
        // system errors have no full stop of their own, so they can stand in mid-sentence:
        // InPlaceOldKept goes on with "%2. The file has other names" and supplies the stop itself.
        // Where the error should end a paragraph, it goes into a message such as CannotWrite, and
        // that message into a sentence.
        return SystemErrorText(m_error, letter);
    }
    // Plain text arrives here, the other kinds having returned above. The letter plays no part: a
    // path or a typed amount reads the same in all languages. Returning the QString is cheap,
    // since Qt shares its characters until one of the copies is changed.
    return m_text;
}

// Fills the pattern in a single pass from left to right and never looks again at what it has put
// in. If the user typed "%2x" and the separator is a comma, AmountNotNumber starts with: The
// amount "%2x" is not a number. Chained calls of QString::arg would have replaced the %2 inside
// the typed text as well. Placeholders count from 1 and args from 0, so args[0] fills %1, wherever
// the sentence of a language puts it.
QString UserMessage::text(char letter) const
{
    // A null message gives an empty string. Returning first also means that its id is not used as
    // an index into the table. A caller that needs words in any case wraps the message with
    // MessageArgument::sentence, which has a substitute for this situation.
    if (isNull())
        return {};
    // The same letter chooses the pattern here and goes to the arguments below, so the parts
    // agree; a letter outside 'A' to 'G' gives English in the pattern and in the nested messages
    // alike. The order of the placeholders depends on the language: RateMissing names %1 before %2
    // in French, but %2 before %1 in Japanese. That is why arguments are found by their number and
    // not by the order in which placeholders turn up.
    const QString pattern = MessageText(id, letter);
    // The text is built in a second string while the pattern stays untouched. Replacing inside the
    // pattern would shift the positions still to be read and would bring inserted text under the
    // eyes of the loop.
    QString result;
    // Only a starting size. For a text without placeholders it is exactly enough; with arguments
    // longer than their two-character placeholders the string grows as needed. The result would be
    // the same without this line.
    result.reserve(pattern.size());
    // The counter is also moved inside the loop, when a placeholder takes up two characters, so a
    // range-based loop would not do. An empty pattern leads to no round at all and gives an empty
    // result.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // One UTF-16 unit, which need not be a whole character. That is enough here: '%' and the
        // digits are single units that no half of a surrogate pair can equal, and the other units
        // are copied in their order, so Japanese text and paired characters come through
        // unchanged.
        const QChar c = pattern[i];
        // The length is tested before pattern[i + 1] is read, so a '%' at the very end is plain
        // text and nothing past the end is touched. Exactly one digit is taken: "%12" means %1
        // followed by the character 2, which limits a message to nine arguments. There is no
        // escape for the percent sign; in "%0" or "%%" the first '%' begins no placeholder and is
        // copied, and "%%1" gives a '%' followed by the first argument.
        if (c == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' &&
            pattern[i + 1] <= u'9') {
            // The digits follow one another, so '1' gives 0 and '4' gives 3. The test above lets
            // only '1' to '9' through, which makes the index 0 to 8 and never negative; just the
            // upper bound is left to check.
            const qsizetype index = pattern[i + 1].unicode() - u'1';
            // With fewer arguments than the text names, the placeholder disappears: CannotRead
            // with the single argument "a.ini" gives "Cannot read a.ini: " for 'B'. Surplus
            // arguments go unnoticed too, so a wrong number of them shows only in the finished
            // text. An argument is worded once for each place that names it; LockIsTheFile has %2
            // twice and asks for the same argument both times.
            if (index < args.size())
                result += args[index].text(letter);
            // Moves from the '%' to its digit, and the loop's own step then goes past the digit.
            // Without it the digit would be copied after the argument: "Cannot read %1" would
            // become "Cannot read a.ini1". It stands outside the condition, so a placeholder
            // without an argument is used up in the same way.
            ++i;
            // c still holds the '%', and going on to the line after this block would put it behind
            // the inserted argument.
            continue;
        }
        // Ordinary characters come here, and so does a '%' that begins no placeholder. The line
        // breaks written into texts such as SettingsNotSaved pass through like any other character
        // and separate the paragraphs of the finished message.
        result += c;
    }
    return result;
}

// Words an error number in two steps: the codes listed in Known come from the message table in the
// language of the letter, the others from the C library. For the latter the letter has no effect,
// and the language is the one of the process's locale. The translated texts name no file; the
// message around them does that. Another translated code needs three things together: an
// enumerator in Message, a row at the matching place in Table and an entry in Known.
QString SystemErrorText(int code, char letter)
{
    // The codes are given by their errno names because their numbers differ between platforms. The
    // size is written out and has to match the list: one entry too many does not compile, while a
    // size that is too large leaves zero-filled entries at the end, and code 0 would then match
    // one of them and get the text of the first table row. EACCES and EPERM are separate errors
    // and keep separate texts, "Permission denied" and "Operation not permitted" in English. As
    // static constexpr data the list is not built again at each call.
    static constexpr std::array<std::pair<int, Message>, 12> Known{{
        {ENOSPC, Message::NoSpace},
        {EACCES, Message::AccessDenied},
        {EROFS, Message::ReadOnlyFileSystem},
        {EFBIG, Message::FileSizeLimit},
        {EDQUOT, Message::QuotaExceeded},
        {ENOENT, Message::NoSuchFile},
        {ENOTDIR, Message::NotAFolder},
        {EISDIR, Message::IsAFolder},
        {EIO, Message::InputOutput},
        {ELOOP, Message::TooManyLinks},
        {EPERM, Message::NotPermitted},
        {ENAMETOOLONG, Message::NameTooLong},
    }};
    // Goes through the list from the top and returns at the first match, so the order of the
    // entries is free as long as a code is listed once. ENOTDIR with the letter 'F' passes six
    // entries, matches the seventh and gives "Não é uma pasta". A letter outside 'A' to 'G' gets
    // the English text here, as MessageText decides. With twelve entries a faster lookup would
    // gain nothing noticeable for a text that is shown to a person.
    for (const auto& [number, id] : Known)
        if (number == code)
            return MessageText(id, letter);
    // The bytes from strerror are in the encoding of the locale, hence fromLocal8Bit. The C
    // library may use the same buffer again at the next strerror call, so the text is turned into
    // a QString at once and the pointer is not kept. EINVAL, for example, is not in the list;
    // glibc words it as "Invalid argument" in the C locale. Code 0 gets no special treatment, and
    // glibc calls it "Success", which would read oddly as the reason of a failure, so a real error
    // number has to be passed in.
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace Trelk
