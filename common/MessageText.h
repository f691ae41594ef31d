#pragma once

#include <QString>

class QLocale;

namespace Trelk {

// Every message that Plumo and its panels show beyond the fixed captions. Placeholders
// (%1, %2, ...) are the same in every language; file, section and key names and numbers
// go into them unchanged.
enum class Message
{
    ConverterTitle,
    NoAmount,             // %1 an example amount
    AmountNotNumber,      // %1 the text, %2 the separator, %3 an example amount
    AmountValueNotNumber, //
    AmountTooLarge,       // %1 the text
    ResultTooLarge,       //
    RateMissing,          // %1 key, %2 section, %3 row, %4 column on the "Option" page
    RateNotNumber,        // %1 key, %2 section, %3 value, %4 row, %5 column, %6 separator
    RateTooLarge,         // %1 key, %2 section, %3 value, %4 row, %5 column
    RateNotPositive,      // %1 key, %2 section, %3 value, %4 row, %5 column
    SettingsTitle,
    SettingsNotSaved, // %1 the file, %2 the reason
    FileNotWritten,
    PrintTitle,
    SaveTitle,
    NoPrinter,
    TapeNotPrinted, // %1 the reason
    PrinterNotStarted,
    PrintJobIncomplete,
    TapeNotSaved,     // %1 the file, %2 the reason
    PanelNotCreated,  // %1 the class, %2 the reason
    LibraryMissing,   // %1 the library file
    LibraryNotLoaded, // %1 the loader's reason
    ClassMissing,     // %1 the library file
    FactoryFailed,    // %1 the code
    NoApplication,    // %1 the document or address
    ChooseLanguageFirst,
    ReadMeMissing, // %1 the document
    Count
};

// The letter of the language that messages are shown in now: the one stored under
// "Langue"/"Value" in `tesselIni` when it is exactly "A" to "G"; otherwise the language of
// the default locale when it is one of the seven; otherwise "B", English.
char MessageLanguage(const QString& tesselIni);

// "A" French, "B" English, "C" German, "D" Spanish, "E" Italian, "F" Portuguese,
// "G" Japanese; 0 for any other language.
char LanguageOfLocale(const QLocale& locale);

// The text of `id` in the language of `letter` ("A" to "G"; anything else gives English).
QString MessageText(Message id, char letter);

} // namespace Trelk
