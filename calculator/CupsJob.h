#pragma once

#include "widgets/PrintModule.h"

#include <QByteArray>

class QPrinter;

namespace Trelk {

// Sends `pdf` to CUPS as one job for the printer chosen in `printer`, with the options of
// the print dialog, as Qt's CUPS print engine does: Queued with the job's number, or
// Failed with CUPS's reason when it does not take the job.
PrintOutcome SubmitCupsJob(const QPrinter& printer, const QByteArray& pdf);

// What CUPS has done with `job`: Queued while it may still print, Failed when CUPS stopped,
// cancelled or aborted it, with the printer's last message when there is one.
PrintOutcome FollowCupsJob(int job);

} // namespace Trelk
