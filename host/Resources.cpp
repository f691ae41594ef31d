#include "host/Resources.h"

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
} // namespace

QPixmap ProductLogo()
{
    ensureResources();
    return {QStringLiteral(":/plumo/sorvane-logo.png")};
}

QPixmap PublisherLogo()
{
    ensureResources();
    return {QStringLiteral(":/plumo/publisher-logo.png")};
}

QIcon ApplicationIcon()
{
    ensureResources();
    return QIcon(QStringLiteral(":/plumo/icons/plumo-128.png"));
}

} // namespace Plumo
