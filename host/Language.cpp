/*
 * Holds the texts of the seven languages and writes those of the stored one into the host: the
 * main window's caption, the About text and the path of the read-me document. The stored index
 * first chooses Qt's translation, then goes through TextsForLanguage, where an index outside the
 * table gives nullptr and ends the run. The read-me path stays in the shared HostState, from which
 * OpenReadMe takes it.
 */
#include "host/Language.h"

#include "common/ProgramFolder.h"
#include "host/F1.h"
#include "host/Fabout.h"
#include "host/QtTranslation.h"
#include "settings/StoredLanguage.h"

#include <QDir>
#include <QLabel>
#include <array>

namespace Plumo {

HostState& State()
{
    static HostState state;
    return state;
}

void ResetHostStateForTesting()
{
    State() = {};
}

namespace {

const QString legalNotice = QStringLiteral(
    "This program is provided as is, without warranty of any kind. Copying, selling or "
    "publishing it without the written permission of Norvik is prohibited.");

// In the order of the letters "A" to "G".
const std::array<LanguageTexts, 7>& languageTable()
{
    // Built at the first call and not at program start, since its rows copy legalNotice, which
    // must have been initialized by then.
    static const std::array<LanguageTexts, 7> table{{
        {QStringLiteral(" Francais"), QStringLiteral("Sorvane.pdf"),
         QStringLiteral("Sorvane 1 : calculatrice à ruban, convertisseur de monnaies et "
                        "d'unités, écrit par l'équipe Norvik. Merci de l'utiliser !\r\n") +
             legalNotice},
        {QStringLiteral(" English"), QStringLiteral("SorvaneEn.pdf"),
         QStringLiteral("Sorvane 1: a tape calculator with a currency and unit converter, "
                        "written by the Norvik team. Thank you for using it.\r\n") +
             legalNotice},
        {QStringLiteral(" Deutsch"), QStringLiteral("SorvaneEn.pdf"),
         QStringLiteral("Sorvane 1: ein Rechner mit Papierstreifen und einem Währungs- und "
                        "Einheitenumrechner, geschrieben vom Norvik-Team. Vielen Dank, dass "
                        "Sie ihn verwenden.\r\n") +
             legalNotice},
        {QStringLiteral(" Espanol"), QStringLiteral("SorvaneEn.pdf"),
         QStringLiteral("Sorvane 1: una calculadora con rollo de papel y un conversor de "
                        "monedas y unidades, escrita por el equipo de Norvik. Gracias por "
                        "utilizarla.\r\n") +
             legalNotice},
        {QStringLiteral(" Italiano"), QStringLiteral("SorvaneEn.pdf"),
         QStringLiteral("Sorvane 1: una calcolatrice con rotolo di carta e un convertitore "
                        "di valute e unità, scritta dal gruppo Norvik. Grazie per averla "
                        "scelta.\r\n") +
             legalNotice},
        {QStringLiteral(" Português"), QStringLiteral("SorvaneEn.pdf"),
         QStringLiteral("Sorvane 1: uma calculadora com fita de papel e um conversor de "
                        "moedas e unidades, escrita pela equipa Norvik. Obrigado por "
                        "utilizá-la.\r\n") +
             legalNotice},
        {QStringLiteral(" Nihongo (Japanese)"), QStringLiteral("SorvaneJa.pdf"),
         QStringLiteral("本ソフトウェアおよび説明書の内容の一部または全部を、Norvik "
                        "の許可なく複製・転載することを禁じます。\r\n") +
             legalNotice +
             QStringLiteral("\r\n本ソフトウェアを無断で配布しているサイトを見つけた場合は、"
                            "Norvik までお知らせください。")},
    }};
    return table;
}

} // namespace

const LanguageTexts* TextsForLanguage(int index)
{
    if (index < 0 || index >= int(languageTable().size()))
        return nullptr;
    // Points into the static table, so the caller does not own it and it stays valid between
    // calls.
    return &languageTable()[std::size_t(index)];
}

// An index of 2 gives Qt the letter 'A' + 2 = 'C' and takes the third row of texts. With a
// negative index Qt still follows the message language, while caption, About text and path stay as
// they are.
void ApplyLanguage()
{
    const int index = Trelk::StoredLanguage::Index();
    // Qt's own words follow at the same tick as the window, in the language of the messages.
    UseQtLanguage(index >= 0 ? char('A' + index) : Trelk::StoredLanguage::MessageLanguage());
    const LanguageTexts* texts = TextsForLanguage(index);
    if (!texts)
        return;
    // The suffix brings its own leading space: index 2 gives "Sorvane 1 Deutsch". Without a main
    // window only the caption is skipped.
    if (F1* f1 = F1::Loaded())
        f1->setWindowTitle(QStringLiteral("Sorvane ") + QStringLiteral("1") + texts->captionSuffix);
    // Reaching the About box loads it when it is not loaded, and its load applies the
    // language once more before this call goes on.
    Fabout::Load().Label1->setText(texts->aboutText);
    // The path is only put together here; whether the file exists is checked when the user asks
    // for it.
    State().ReadMePath = QDir(Trelk::ProgramFolder()).filePath(texts->document);
}

} // namespace Plumo
