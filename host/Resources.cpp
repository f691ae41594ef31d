#include "host/Resources.h"

#include "host/Picture.h"

#include <QImageReader>

static void initHostResources()
{
    Q_INIT_RESOURCE(host);
}

namespace Plumo {

namespace {
void ensureResources()
{
    static const bool done = (initHostResources(), true);
    (void)done;
}

// Qt's own PNG reader is taken directly: with format detection on, every image format
// plugin is loaded to be asked first.
QPixmap png(const QString& path)
{
    ensureResources();
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
} // namespace

QPixmap ProductLogo()
{
    return SorvaneLogo.pixmap();
}

QPixmap PublisherLogo()
{
    return png(QStringLiteral(":/plumo/publisher-logo.png"));
}

QIcon ApplicationIcon()
{
    return QIcon(ApplicationIcon128.pixmap());
}

} // namespace Plumo
