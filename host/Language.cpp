#include "host/Language.h"

#include "host/F1.h"
#include "host/Fabout.h"
#include "host/ProgramFolder.h"
#include "settings/Profile.h"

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

struct LetterTexts
{
    const char16_t* letter;
    LanguageTexts texts;
};

const std::array<LetterTexts, 7>& letterTable()
{
    static const std::array<LetterTexts, 7> table{{
        {u"A",
         {QStringLiteral(" Francais"), QStringLiteral("Sorvane.pdf"),
          QStringLiteral("Sorvane 1 : calculatrice à ruban, convertisseur de monnaies et "
                         "d'unités, écrit par l'équipe Norvik. Merci de l'utiliser !\r\n") +
              legalNotice}},
        {u"B",
         {QStringLiteral(" English"), QStringLiteral("SorvaneEn.pdf"),
          QStringLiteral("Sorvane 1: a tape calculator with a currency and unit converter, "
                         "written by the Norvik team. Thank you for using it.\r\n") +
              legalNotice}},
        {u"C",
         {QStringLiteral(" Deutsch"), QStringLiteral("SorvaneEn.pdf"),
          QStringLiteral("Sorvane 1: ein Rechner mit Papierstreifen und einem Währungs- und "
                         "Einheitenumrechner, geschrieben vom Norvik-Team. Vielen Dank, dass "
                         "Sie ihn verwenden.\r\n") +
              legalNotice}},
        {u"D",
         {QStringLiteral(" Espanol"), QStringLiteral("SorvaneEn.pdf"),
          QStringLiteral("Sorvane 1: una calculadora con rollo de papel y un conversor de "
                         "monedas y unidades, escrita por el equipo de Norvik. Gracias por "
                         "utilizarla.\r\n") +
              legalNotice}},
        {u"E",
         {QStringLiteral(" Italiano"), QStringLiteral("SorvaneEn.pdf"),
          QStringLiteral("Sorvane 1: una calcolatrice con rotolo di carta e un convertitore "
                         "di valute e unità, scritta dal gruppo Norvik. Grazie per averla "
                         "scelta.\r\n") +
              legalNotice}},
        {u"F",
         {QStringLiteral(" Português"), QStringLiteral("SorvaneEn.pdf"),
          QStringLiteral("Sorvane 1: uma calculadora com fita de papel e um conversor de "
                         "moedas e unidades, escrita pela equipa Norvik. Obrigado por "
                         "utilizá-la.\r\n") +
              legalNotice}},
        {u"G",
         {QStringLiteral(" Nihongo (Japanese)"), QStringLiteral("SorvaneJa.pdf"),
          QStringLiteral("本ソフトウェアおよび説明書の内容の一部または全部を、Norvik "
                         "の許可なく複製・転載することを禁じます。\r\n") +
              legalNotice +
              QStringLiteral("\r\n本ソフトウェアを無断で配布しているサイトを見つけた場合は、"
                             "Norvik までお知らせください。")}},
    }};
    return table;
}

} // namespace

const LanguageTexts* TextsForLetter(const QString& letter)
{
    for (const auto& row : letterTable())
        if (letter == QStringView(row.letter))
            return &row.texts;
    return nullptr;
}

QString ReadLanguage(const QString& section, const QString& key)
{
    return Trelk::Profile::read(TesselIniPath(), section, key);
}

void ApplyLanguage()
{
    const LanguageTexts* texts =
        TextsForLetter(ReadLanguage(QStringLiteral("Langue"), QStringLiteral("Value")));
    if (!texts)
        return;
    if (F1* f1 = F1::Loaded())
        f1->setWindowTitle(QStringLiteral("Sorvane ") + QStringLiteral("1") + texts->captionSuffix);
    // Reaching the About box loads it when it is not loaded, and its load applies the
    // language once more before this call goes on.
    Fabout::Load().Label1->setText(texts->aboutText);
    State().ReadMePath = QDir(ProgramFolder()).filePath(texts->document);
}

} // namespace Plumo
