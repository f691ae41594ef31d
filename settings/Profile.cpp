#include "settings/Profile.h"

#include "settings/ProfileText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Trelk {

namespace {

void setError(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
}

// Holds an exclusive advisory lock on the writers' lock file while it lives, so that
// two programs never interleave a read and a replace of the same settings file.
class WriteLock
{
public:
    explicit WriteLock(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        int rc;
        do
            rc = ::flock(m_fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~WriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return m_fd >= 0; }
    const QString& error() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

} // namespace

QString Profile::read(const QString& path, const QString& section, const QString& key)
{
    return QString::fromUtf8(readBytes(path, section.toUtf8(), key.toUtf8()));
}

bool Profile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value, QString* error)
{
    return writeBytes(path, section.toUtf8(), key.toUtf8(), value.toUtf8(), error);
}

QByteArray Profile::readBytes(const QString& path, QByteArrayView section, QByteArrayView key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    file.close();
    return ProfileText::value(content, section, key);
}

QString Profile::lockPath(const QString& path)
{
    const QFileInfo info(path);
    return info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".lock");
}

bool Profile::writeBytes(const QString& path, QByteArrayView section, QByteArrayView key,
                         QByteArrayView value, QString* error)
{
    setError(error, {});
    if (const QByteArray refused = ProfileText::refusal(section, key, value); !refused.isEmpty()) {
        setError(error, QString::fromUtf8(refused));
        return false;
    }

    const WriteLock lock(lockPath(path));
    if (!lock.held()) {
        setError(error, QStringLiteral("Cannot lock %1: %2").arg(lockPath(path), lock.error()));
        return false;
    }

    QByteArray content; // stays null for a missing file
    QFile current(path);
    if (current.open(QIODevice::ReadOnly)) {
        content = current.readAll();
        if (current.error() != QFileDevice::NoError) {
            setError(error, QStringLiteral("Cannot read %1: %2").arg(path, current.errorString()));
            return false;
        }
        if (content.isNull())
            content = QByteArray("");
        current.close();
    } else if (current.exists()) {
        // Writing now would throw away entries that could not be read.
        setError(error, QStringLiteral("Cannot read %1: %2").arg(path, current.errorString()));
        return false;
    }

    const std::optional<QByteArray> replaced = ProfileText::withEntry(content, section, key, value);
    if (!replaced)
        return true;

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.write(*replaced) != replaced->size() || !file.commit()) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace Trelk
