/*
 * Lets the user read exchange rates from a file or a download and compare them with the present
 * box texts before accepting them. Both sources end in present, which replaces or drops the held
 * rates, refills the table and reports the outcome through say. Accepting needs held rates and no
 * running download. The status is kept as a message with its arguments, not as finished text, so
 * that renewLanguage can word it anew.
 */
#include "option/ReferenceRatesDialog.h"

#include "common/DecimalSeparator.h"
#include "rates/RateDownload.h"
#include "settings/RateGrid.h"
#include "settings/StoredLanguage.h"
#include "widgets/Announcement.h"
#include "widgets/UserDialogs.h"
#include "widgets/UserMessages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

namespace Trelk {

namespace {

// Looks the language up on each call and keeps nothing, so calling it again after a language
// change gives the new wording.
QString text(Message id)
{
    return MessageText(id, StoredLanguage::MessageLanguage());
}

// Plain text matters here: messages carry file names, addresses and pieces of the read content,
// which Qt might otherwise take for rich text.
QLabel* wrappingLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

} // namespace

// The controls have to exist before renewLanguage, which writes into them and fills the preview
// from m_current.
ReferenceRatesDialog::ReferenceRatesDialog(std::array<QString, 15> current, QWidget* parent)
    : PageLifecycle(parent), m_current(std::move(current)), m_status{Message::RatesNothingYet, {}},
      m_address(ReferenceRatesUrl())
{
    setObjectName(QStringLiteral("ReferenceRatesDialog"));
    setModal(true);
    ensureBuilt();
    renewLanguage();
}

ReferenceRatesDialog::~ReferenceRatesDialog() = default;

void ReferenceRatesDialog::buildControls()
{
    // Qt's default Tab order is the order of creation, so the controls are made in the order in
    // which they are laid out.
    OpenFile = button(this, "OpenFile");
    Download = button(this, "Download");
    StopDownload = button(this, "StopDownload");
    Status = wrappingLabel(this, "Status");
    Source = wrappingLabel(this, "Source");
    RatesDate = wrappingLabel(this, "RatesDate");
    Stale = wrappingLabel(this, "Stale");
    PreviewCaption = new QLabel(this);
    PreviewCaption->setObjectName(QStringLiteral("PreviewCaption"));
    Preview = new QTableWidget(15, 3, this);
    Preview->setObjectName(QStringLiteral("Preview"));
    PreviewCaption->setBuddy(Preview);
    PutIntoGrid = button(this, "PutIntoGrid");
    Cancel = button(this, "Cancel");
    setUpPreview();

    // A warning must not rest on colour alone: it has its own line and words.
    QFont bold = Stale->font();
    bold.setBold(true);
    Stale->setFont(bold);
    layOut();

    // Return presses the focused button, never one the user did not choose.
    for (QPushButton* each : {OpenFile, Download, StopDownload, PutIntoGrid, Cancel}) {
        each->setAutoDefault(false);
        each->setDefault(false);
    }
    connect(OpenFile, &QPushButton::clicked, this, &ReferenceRatesDialog::openFile);
    connect(Download, &QPushButton::clicked, this, &ReferenceRatesDialog::startDownload);
    connect(StopDownload, &QPushButton::clicked, this, &ReferenceRatesDialog::stopDownload);
    connect(PutIntoGrid, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &ReferenceRatesDialog::reject);

    // Comes after the buttons are made, since it touches them. With no rates read yet it leaves
    // both StopDownload and PutIntoGrid disabled.
    setRunning(false);
    // Room for the table's fifteen rows without a scroll bar on a usual screen.
    resize(560, 640);
}

void ReferenceRatesDialog::setUpPreview()
{
    // The table is for reading: accepting hands over m_rates, so an edit made in a cell would
    // never reach the grid.
    Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    Preview->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table; the arrow keys walk it.
    Preview->setTabKeyNavigation(false);
    Preview->verticalHeader()->hide();
    Preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Preview->horizontalHeader()->setStretchLastSection(true);
    // QTableWidget::item returns null for a cell that was never set. Filling all of them once lets
    // fillPreview write through item() without checks.
    for (int box = 0; box < 15; ++box)
        for (int column = 0; column < 3; ++column)
            Preview->setItem(box, column, new QTableWidgetItem);
}

void ReferenceRatesDialog::layOut()
{
    auto* sources = new QHBoxLayout;
    sources->addWidget(OpenFile);
    sources->addWidget(Download);
    sources->addWidget(StopDownload);
    sources->addStretch();
    auto* answers = new QHBoxLayout;
    answers->addStretch();
    answers->addWidget(PutIntoGrid);
    answers->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sources);
    layout->addWidget(Status);
    layout->addWidget(Source);
    layout->addWidget(RatesDate);
    layout->addWidget(Stale);
    layout->addWidget(PreviewCaption);
    // The stretch of 1 gives spare height to the table, while the lines around it keep their
    // natural size.
    layout->addWidget(Preview, 1);
    layout->addLayout(answers);
}

// Also runs from the constructor. It rewrites the status text but leaves its visibility to say,
// and refills the table because its names, tooltips and notes are worded in the language too.
void ReferenceRatesDialog::renewLanguage()
{
    setWindowTitle(text(Message::ReferenceRatesTitle));
    OpenFile->setText(text(Message::OpenRatesFile));
    Download->setText(text(Message::DownloadRates));
    StopDownload->setText(text(Message::StopDownload));
    PutIntoGrid->setText(text(Message::PutIntoGrid));
    Cancel->setText(text(Message::CancelRates));
    PreviewCaption->setText(text(Message::RatesPreview));
    Preview->setAccessibleName(text(Message::RatesPreview));
    Preview->setHorizontalHeaderLabels({text(Message::RatesColumnBox),
                                        text(Message::RatesColumnNow),
                                        text(Message::RatesColumnNew)});
    Status->setText(UserText(m_status));
    Status->setAccessibleName(Status->text());
    fillPreview();
}

// Redraws the table and the lines about the source from m_current and m_rates. It must run after
// each change of m_rates; without rates the third column is emptied and the source lines are
// hidden.
void ReferenceRatesDialog::fillPreview()
{
    const char language = StoredLanguage::MessageLanguage();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row) {
            // Grid order, shared by m_current, the rates' values and the table rows: column 1, row
            // 2 is box 1 * 5 + 2 = 7.
            const int box = column * 5 + row;
            QTableWidgetItem* name = Preview->item(box, 0);
            name->setText(QString::fromUtf16(RateRowCaptions[row]) + u' ' +
                          QString::fromUtf16(RateColumnHeaders[column]));
            // Relies on fifteen consecutive Message values in grid order, starting at
            // RateBoxMoneyDollarsUS. Inserting or reordering one there would put the wrong tooltip
            // on the boxes after it.
            name->setToolTip(
                MessageText(Message(int(Message::RateBoxMoneyDollarsUS) + box), language));
            Preview->item(box, 1)->setText(m_current[box]);
            QString next;
            if (m_rates)
                next = m_rates->values[box] ? *m_rates->values[box]
                                            : MessageText(Message::RatesKeyMissing, language);
            Preview->item(box, 2)->setText(next);
        }
    }

    Source->setVisible(m_rates.has_value());
    RatesDate->setVisible(m_rates.has_value());
    // Hidden first, so that a warning about an earlier source does not outlast it; it is shown
    // again below only when the new rates are stale.
    Stale->setVisible(false);
    if (!m_rates)
        return;
    Source->setText(UserText({Message::RatesSource, {m_rates->source}}));
    RatesDate->setText(m_rates->date.isNull()
                           ? MessageText(Message::RatesNoDate, language)
                           : UserText({Message::RatesDate, {m_rates->date.toString(Qt::ISODate)}}));
    const QDate today = QDate::currentDate();
    // A null date has no age: daysTo would give 0 for it. Otherwise the count runs from the rates'
    // day to today, so rates from four days ago give 4.
    if (!m_rates->date.isNull() && ReferenceRatesStale(*m_rates, today)) {
        Stale->setText(
            UserText({Message::RatesStale, {QString::number(m_rates->date.daysTo(today))}}));
        Stale->setVisible(true);
    }
}

void ReferenceRatesDialog::openFile()
{
    const QString name = Dialogs().openFileName(this);
    // Without a name nothing was chosen, so the rates and the status already shown stay as they
    // are.
    if (name.isEmpty())
        return;
    present(ReadReferenceRatesFile(name, LocaleDecimalSeparator()));
}

void ReferenceRatesDialog::startDownload()
{
    if (m_running)
        return;
    // The object is made once and reused, and its signals are connected in the same block.
    // Connecting on each start would present one result several times.
    if (!m_download) {
        m_download = new RateDownload(this);
        connect(m_download, &RateDownload::finished, this, [this](const QByteArray& content) {
            // Ends the running state first, so that focus has settled before present announces the
            // outcome at the focused control.
            setRunning(false);
            present(ReadReferenceRates(content, m_address.toString(), LocaleDecimalSeparator()));
        });
        connect(m_download, &RateDownload::failed, this, [this](const UserMessage& why) {
            setRunning(false);
            present(Result<ReferenceRates>::failure(why));
        });
    }
    // The running state and its message are set before start, so the outcome handlers always have
    // the last word. Rates read earlier stay visible meanwhile but cannot be accepted.
    setRunning(true);
    say({Message::RatesReading, {m_address.toString()}});
    m_download->start(m_address);
}

void ReferenceRatesDialog::stopDownload()
{
    // m_running becomes true only after m_download was made, so this check also keeps the pointer
    // below from being null.
    if (!m_running)
        return;
    m_download->cancel();
    // Rates from an earlier source were not touched by the download, so PutIntoGrid becomes usable
    // again if there are any.
    setRunning(false);
    say({Message::RatesDownloadStopped, {}});
}

// Reached from Cancel, and through QDialog from Escape and from closing the window. The held rates
// are not cleared, so a caller must go by the dialog's result before using rates().
void ReferenceRatesDialog::reject()
{
    if (m_running)
        m_download->cancel();
    m_running = false;
    QDialog::reject();
}

// The common end of both sources. m_rates is settled first because the button state and
// fillPreview depend on it, and the message comes last, when the table already matches it.
void ReferenceRatesDialog::present(const Result<ReferenceRates>& read)
{
    // A source that failed leaves nothing of an earlier one to put in by mistake.
    if (read.ok()) {
        m_rates = read.value;
        m_status = {};
    } else {
        m_rates.reset();
    }
    PutIntoGrid->setEnabled(m_rates.has_value());
    fillPreview();
    say(read.error);
}

// Stores the message for a later renewLanguage, then shows it. An empty text hides the line and
// announces nothing.
void ReferenceRatesDialog::say(const UserMessage& message)
{
    m_status = message;
    const QString said = UserText(message);
    Status->setText(said);
    Status->setAccessibleName(said);
    Status->setVisible(!said.isEmpty());
    if (!said.isEmpty())
        Announce(focusWidget(), said);
}

void ReferenceRatesDialog::setRunning(bool running)
{
    // Read before the buttons change, because Qt takes the focus from a widget as it is disabled.
    const bool hadFocus = StopDownload->hasFocus();
    m_running = running;
    OpenFile->setEnabled(!running);
    Download->setEnabled(!running);
    StopDownload->setEnabled(running);
    PutIntoGrid->setEnabled(!running && m_rates.has_value());
    // Starting disables the button just pressed, so focus goes to StopDownload, enabled above
    // because a disabled widget cannot take it. At the end focus returns to Download only if it
    // was still on StopDownload.
    if (running)
        StopDownload->setFocus();
    else if (hadFocus)
        Download->setFocus();
}

} // namespace Trelk
