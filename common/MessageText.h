#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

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
    PrintModuleNotLoaded, // %1 the loader's reason

    TapeNotSaved,     // %1 the file, %2 the reason
    PanelNotCreated,  // %1 the class, %2 the reason
    LibraryMissing,   // %1 the library file
    LibraryNotLoaded, // %1 the loader's reason
    ClassMissing,     // %1 the library file
    FactoryFailed,    // %1 the code
    NoEntryPoint,     // %1 the library file
    NoPanelCreated,
    NoApplication, // %1 the document or address
    ChooseLanguageFirst,
    ReadMeMissing, // %1 the document
    LanguageTitle,
    LanguageNotSaved,      // %1 Money.ini, %2 Tessel.ini, %3 the reason
    CannotCreateBeside,    // %1 the file, %2 the system's reason (likewise below)
    CannotKeepPermissions, //
    CannotWrite,           //
    CannotReplace,         //
    CannotFollowLinks,     //
    CannotRead,            //
    CannotLock,            //
    NotRegularFile,        // %1 the file
    FileTooLarge,          // %1 the file
    NoFileName,            //
    NamesFolder,           // %1 the file
    EntryRefused,          // %1 the file, %2 one of the Refused… texts
    RefusedLineBreak,
    RefusedEmptySection,
    RefusedEmptyKey,
    RefusedKeyWithEquals,
    RefusedKeyWithBracket,
    NoSpace, // the system's reasons most often met
    AccessDenied,
    ReadOnlyFileSystem,
    FileSizeLimit,
    QuotaExceeded,
    NoSuchFile,
    NotAFolder,
    IsAFolder,
    InputOutput,
    TooManyLinks,
    NotPermitted,
    NameTooLong,
    Count
};

// The letter of the language that messages are shown in, given the value stored under
// "Langue"/"Value" in Tessel.ini: that value when it is exactly "A" to "G"; otherwise the
// language of the default locale when it is one of the seven; otherwise "B", English.
char MessageLanguage(QByteArrayView storedLetter);

// "A" French, "B" English, "C" German, "D" Spanish, "E" Italian, "F" Portuguese,
// "G" Japanese; 0 for any other language.
char LanguageOfLocale(const QLocale& locale);

// The text of `id` in the language of `letter` ("A" to "G"; anything else gives English).
QString MessageText(Message id, char letter);

// A message with what goes into its placeholders, put into words in the language of the
// moment it is shown.
struct UserMessage
{
    Message id = Message::Count; // Count: no message
    QStringList args;

    bool isNull() const { return id == Message::Count; }
    // Placeholders are filled in one pass, so a "%1" inside an argument stays as it is.
    QString text(char letter) const;
};

// The system's reason for error number `code`: from the table for the usual ones, from the
// C library for the others.
QString SystemErrorText(int code, char letter);

} // namespace Trelk
