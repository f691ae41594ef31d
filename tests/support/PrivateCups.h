#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace PlumoTest {

// A CUPS scheduler of the test's own: cupsd with its configuration, spool and logs in a
// temporary folder, listening on a socket there and on no network port. While this lives,
// CUPS_SERVER points this process and its children at it; libcups reads that variable
// once, at its first call, so make this before anything prints. The scheduler is started
// by start(), and ends with this or with the test program.
class PrivateCups
{
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts cupsd unless it runs, and waits until it answers; false with the reason.
    bool start(QString* error);
    // A file in the scheduler's folder, for the files that queues print to.
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Runs one of the CUPS commands (lpadmin, cupsreject, lp, lpstat, cancel, ...) on this
    // scheduler: its exit code, and what it printed in *output.
    int run(const QString& tool, const QStringList& arguments, QString* output = nullptr) const;
    // Adds an enabled queue that takes jobs, printing to `deviceUri`, with a driver whose
    // filter is `filter` ("" for a raw queue), and the lpadmin options `options`. False,
    // with lpadmin's words in *error, when lpadmin fails.
    bool addQueue(const QString& name, const QString& deviceUri, const QString& filter,
                  const QStringList& options, QString* error);
    // Deletes the queues added, with their jobs: a print system without printers again.
    void removeQueues();

    // The end of the scheduler's error log, to show with a failure.
    QString logTail() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_server; // CUPS_SERVER as it was
    QProcess m_cupsd;
    QStringList m_queues;
};

} // namespace PlumoTest
