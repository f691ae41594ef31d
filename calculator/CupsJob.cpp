/*
 * Turns a finished PDF and a QPrinter's settings into a CUPS job, and later asks CUPS how that job
 * fares. Submitting keeps a fixed order: collect the options, create the job, start its document,
 * write the bytes, finish the document. A job whose document did not get through is cancelled
 * again, so no empty job is left to wait in the queue. The job number in the Queued outcome links
 * the two halves: the follow-up query finds the job by it alone.
 */
#include "calculator/CupsJob.h"

#include <QPrintEngine>
#include <QPrinter>
#include <cups/cups.h>
#include <iterator>
#include <memory>

namespace Trelk {

namespace {

// Where Qt's print dialog keeps the CUPS options it sets (page set, pages per sheet, job
// hold, banner pages, ...), as name and value one after the other.
constexpr auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Owns the option array that CUPS allocates, and frees it once the job has been created. Copying
// is off because two owners would free the same array twice.
class JobOptions
{
public:
    JobOptions() = default;
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    ~JobOptions() { cupsFreeOptions(m_count, m_options); }

    // CUPS may move the array as it grows, so a pointer taken from options() is stale after the
    // next add. A name that is already present gets the new value, so the later add wins.
    void add(const QByteArray& name, const QByteArray& value)
    {
        m_count = cupsAddOption(name.constData(), value.constData(), m_count, &m_options);
    }
    int count() const { return m_count; }
    cups_option_t* options() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t* m_options = nullptr;
};

// The options Qt's CUPS print engine sends with its job.
void addOptions(const QPrinter& printer, JobOptions& options)
{
    const QPageLayout layout = printer.pageLayout();
    options.add("media", layout.pageSize().key().toUtf8());
    const int copies = printer.copyCount();
    // A single copy sends neither option; three collated copies send copies=3 and Collate=True.
    if (copies > 1) {
        options.add("copies", QByteArray::number(copies));
        if (printer.collateCopies())
            options.add("Collate", "True");
    }
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.add("sides", "one-sided");
        break;
    // Only the automatic choice depends on the orientation: a landscape page turns on its short
    // edge, a portrait one on its long edge. The explicit choices below are passed on as they are.
    case QPrinter::DuplexAuto:
        options.add("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.add("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        options.add("landscape", "");
    const QStringList dialog = printer.printEngine()->property(cupsOptionsKey).toStringList();
    // Steps over name and value pairs; the bound drops a last name that has no value, so five
    // entries give two options. These come last, so a choice made in the dialog replaces an option
    // of the same name set above.
    for (qsizetype i = 0; i + 1 < dialog.size(); i += 2)
        options.add(dialog[i].toUtf8(), dialog[i + 1].toUtf8());
}

// Copies the text into the outcome, which therefore stays valid when a later CUPS call changes its
// last error. The job number is 0, as there is nothing left to follow.
PrintOutcome failed(Message reason, const char* said)
{
    return {PrintOutcome::State::Failed, {reason, {QString::fromUtf8(said)}}, 0};
}

} // namespace

PrintOutcome SubmitCupsJob(const QPrinter& printer, const QByteArray& pdf)
{
    JobOptions options;
    addOptions(printer, options);
    // CUPS names the printer without the instance ("office" of "office/draft").
    const QByteArray queue = printer.printerName().section(u'/', 0, 0).toUtf8();
    const QByteArray title = printer.docName().toUtf8();

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(),
                                  options.count(), options.options());
    if (job == 0)
        return failed(Message::PrintJobRefused, cupsLastErrorString());
    // The closing 1 marks this as the job's last document, so CUPS does not wait for another
    // before printing.
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    if (sent) {
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) ==
               HTTP_STATUS_CONTINUE;
        // Read even after a failed write: the answer holds CUPS's reason.
        sent = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) <
                   IPP_STATUS_REDIRECTION_OTHER_SITE &&
               sent;
    }
    if (!sent) {
        // The reason is taken before the cancel, which is a CUPS request itself and would replace
        // the last error.
        PrintOutcome outcome = failed(Message::PrintJobRefused, cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return outcome;
    }
    return {PrintOutcome::State::Queued, {}, job};
}

PrintOutcome FollowCupsJob(int job)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    static const char* const wanted[] = {"job-state", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest frees the request whatever happens, so only the response needs an owner here.
    const std::unique_ptr<ipp_t, decltype(&ippDelete)> response(
        cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/"), ippDelete);
    // A job CUPS no longer knows, or a CUPS out of reach, has nothing more to tell.
    if (!response || cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE)
        return {};
    ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    if (!state)
        return {};
    ipp_attribute_t* message =
        ippFindAttribute(response.get(), "job-printer-state-message", IPP_TAG_TEXT);
    const char* said = message ? ippGetString(message, 0, nullptr) : nullptr;
    // A missing message and an empty one count alike, and choose the wording without a printer's
    // text.
    const bool saying = said && *said;
    switch (ippGetInteger(state, 0)) {
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_PROCESSING:
        return {PrintOutcome::State::Queued, {}, job};
    case IPP_JSTATE_STOPPED:
        return saying ? failed(Message::PrintJobStoppedSaying, said)
                      : failed(Message::PrintJobStopped, "");
    case IPP_JSTATE_CANCELED:
    case IPP_JSTATE_ABORTED:
        return saying ? failed(Message::PrintJobCancelledSaying, said)
                      : failed(Message::PrintJobCancelled, "");
    // A completed job ends here, with the same empty outcome as a job that CUPS no longer knows.
    default:
        return {};
    }
}

} // namespace Trelk
