// A panel library that provides the calculator class only, as an older or broken
// libTrelk.so would.
#include "trelk/ClassFactory.h"

#include <QWidget>
#include <cstring>

namespace {
class FakeFactory final : public Trelk::ClassFactory
{
public:
    QWidget* CreateInstance(QWidget* parent) override { return new QWidget(parent); }
};
FakeFactory factory;
} // namespace

extern "C" __attribute__((visibility("default"))) int DllGetClassObject(const char* classId,
                                                                        Trelk::ClassFactory** out)
{
    if (!classId || !out)
        return Trelk::InvalidArgument;
    *out = std::strcmp(classId, "Trelk.TrelkPro") == 0 ? &factory : nullptr;
    return *out ? Trelk::Ok : Trelk::ClassNotAvailable;
}
