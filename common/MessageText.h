#pragma once

#include <QList>
#include <QString>
#include <memory>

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
    ProductTitle, // the product's name, the same in every language
    NoPrinter,
    TapeNotPrinted, // %1 the reason
    PrinterNotStarted,
    PrintJobIncomplete,
    PrintModuleNotLoaded,    // %1 the loader's reason
    PrintJobRefused,         // %1 the print system's reason
    PrintJobCancelled,       //
    PrintJobCancelledSaying, // %1 what the printer said last
    PrintJobStopped,         //
    PrintJobStoppedSaying,   // %1 what the printer said last

    TapeNotSaved,        // %1 the file, %2 the reason
    TapeNotSavedOldKept, // the same, rewritten in place: the old content is still there
    TapeNotSavedOldLost, // the same, rewritten in place: the old content could not be put back
    TapeLinkRefused,     // the reason for TapeNotSaved: another user's link in a shared folder
    PanelNotCreated,     // %1 the class, %2 the reason
    LibraryMissing,      // %1 the library file
    LibraryNotLoaded,    // %1 the loader's reason
    ClassMissing,        // %1 the library file
    FactoryFailed,       // %1 the code
    NoEntryPoint,        // %1 the library file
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
    FileBusy,              // %1 the file, %2 how many seconds were waited
    WouldBeTooLarge,       // %1 the file
    FolderNotWritable,     // %1 the file, %2 its folder, %3 the system's reason
    FolderMissing,         // %1 the file, %2 its folder
    LockInTheWay,          // %1 the file, %2 its lock file, %3 the system's reason
    LockIsTheFile,         // %1 the file, %2 its lock file
    LinkRefused,           // %1 the file
    InPlaceOldKept,        // %1 the file, %2 the system's reason
    InPlaceOldLost,        //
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
    // Reference rates: reading a file (%1 the file) and downloading one (%1 the address).
    RatesNotXml,             // %1, %2 the line
    RatesNotEcb,             // %1
    RatesNoDay,              // %1
    RatesBadDay,             // %1, %2 the text
    RatesCurrencyMissing,    // %1, %2 the currency, %3 the day
    RatesBadRate,            // %1, %2 the currency, %3 the day, %4 the text
    RatesBadValue,           // %1, %2 key, %3 section, %4 the text
    RatesNone,               // %1
    DownloadNoNetwork,       // %1
    DownloadHostNotFound,    // %1, %2 the host
    DownloadCertificate,     // %1
    DownloadHttpStatus,      // %1, %2 the status
    DownloadTooLarge,        // %1, %2 the limit
    DownloadTimedOut,        // %1, %2 seconds
    DownloadAddressRefused,  // %1
    DownloadRedirectRefused, // %1
    DownloadFailed,          // %1
    DownloadModuleNotLoaded, // %1 the loader's reason
    // Names a screen reader speaks for controls whose captions are signs or pictures, for
    // controls that the page labels only as a group, and for boxes without a caption.
    KeyMultiply,
    KeyDivide,
    KeySquare,
    KeySquareRoot,
    KeyChangeSign,
    KeyPi,
    KeyPower,
    KeyPercentOf,
    KeyPrintTape,
    KeySaveTape,
    CurrencyList,
    UnitList,
    LanguageGroup,
    EntryLine,
    Tape,
    Amount,
    // What each rate box of the "Option" page holds, by section and key in grid order
    // (column by column), and the sentence added when a box holds no positive number.
    RateBoxMoneyDollarsUS,
    RateBoxMoneyLivreEn,
    RateBoxMoneyYen,
    RateBoxMoneyDollarsCa,
    RateBoxMoneyEuro,
    RateBoxDMoneyDollarsUS,
    RateBoxDMoneyLivreEn,
    RateBoxDMoneyYen,
    RateBoxDMoneyDollarsCa,
    RateBoxDMoneyEuro,
    RateBoxYenMoneyDollarsUS,
    RateBoxYenMoneyLivreEn,
    RateBoxYenMoneyYen,
    RateBoxYenMoneyDollarsCa,
    RateBoxYenMoneyEuro,
    RateBoxNotRate, // %1 what the box holds (one of the above)
    // The reference rates: the page's button and its dialog.
    ReferenceRatesButton,
    ReferenceRatesTitle,
    OpenRatesFile,
    DownloadRates,
    StopDownload,
    PutIntoGrid,
    CancelRates,
    RatesSource,  // %1 the file or the address
    RatesDate,    // %1 the date as the file gives it
    RatesNoDate,  //
    RatesStale,   // %1 how many days old
    RatesReading, // %1 the address
    RatesDownloadStopped,
    RatesPreview,
    RatesColumnBox,
    RatesColumnNow,
    RatesColumnNew,
    RatesKeyMissing,
    RatesNothingYet,
    Count
};

// The text of `id` in the language of `letter`: "A" French, "B" English, "C" German,
// "D" Spanish, "E" Italian, "F" Portuguese, "G" Japanese; anything else gives English.
QString MessageText(Message id, char letter);

struct UserMessage;

// What goes into one placeholder of a message: a text that stays as it is (a file name, a
// number, a reason the system gave in words), another message, or the system's reason for
// an error number. The last two are put into words in the language of the message around
// them.
class MessageArgument
{
public:
    MessageArgument(QString text);
    MessageArgument(const UserMessage& message);
    MessageArgument(const MessageArgument& other);
    MessageArgument(MessageArgument&& other) noexcept;
    MessageArgument& operator=(const MessageArgument& other);
    MessageArgument& operator=(MessageArgument&& other) noexcept;
    ~MessageArgument();
    static MessageArgument systemError(int code);
    // `message` as a sentence within a longer text: with a full stop at its end, and "The
    // file could not be written." in place of no message.
    static MessageArgument sentence(const UserMessage& message);

    QString text(char letter) const;

private:
    enum class Kind
    {
        Text,
        Message,
        Sentence,
        SystemError
    };
    MessageArgument() = default;

    Kind m_kind = Kind::Text;
    QString m_text;
    // Owned, not shared: a shared pointer's control block would export its type
    // information from libTrelk.so.
    std::unique_ptr<UserMessage> m_message;
    int m_error = 0;
};

// A failure on its way to the user: the message and what goes into its placeholders, put
// into words only when it is shown, in the language of that moment.
struct UserMessage
{
    Message id = Message::Count; // Count: no message
    QList<MessageArgument> args;

    bool isNull() const { return id == Message::Count; }
    // Placeholders are filled in one pass, so a "%1" inside an argument stays as it is.
    QString text(char letter) const;
};

// The system's reason for error number `code`: from the table for the usual ones, from the
// C library for the others.
QString SystemErrorText(int code, char letter);

} // namespace Trelk
