#include "calculator/TrelkPro.h"
#include "converter/Converter.h"
#include "option/Option.h"
#include "trelk/ClassFactory.h"

#include <QPointer>
#include <QWidget>
#include <cstring>
#include <type_traits>
#include <vector>

#define TRELK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Panels created through the factories; DllCanUnloadNow asks whether any still lives.
std::vector<QPointer<QWidget>>& livePanels()
{
    static std::vector<QPointer<QWidget>> panels;
    return panels;
}

template <typename Panel> class PanelFactory final : public Trelk::ClassFactory
{
public:
    QWidget* CreateInstance(QWidget* parent) override
    {
        Panel* panel = nullptr;
        // The program starts on another page: the converter builds its controls when shown.
        if constexpr (std::is_same_v<Panel, Trelk::Converter>)
            panel = new Panel(parent, Trelk::Converter::Build::WhenShown);
        else
            panel = new Panel(parent);
        livePanels().emplace_back(panel);
        return panel;
    }
};

PanelFactory<Trelk::TrelkPro> calculatorFactory;
PanelFactory<Trelk::Converter> converterFactory;
PanelFactory<Trelk::Option> optionFactory;

} // namespace

// Classes resolve through the library file in the program folder, so there is nothing
// to record or erase on this platform: registration always succeeds.
TRELK_EXPORT int DllRegisterServer()
{
    return Trelk::Ok;
}
TRELK_EXPORT int DllUnregisterServer()
{
    return Trelk::Ok;
}

TRELK_EXPORT int DllGetClassObject(const char* classId, Trelk::ClassFactory** factory)
{
    if (!classId || !factory)
        return Trelk::InvalidArgument;
    *factory = nullptr;
    if (std::strcmp(classId, Trelk::TrelkProClassId) == 0)
        *factory = &calculatorFactory;
    else if (std::strcmp(classId, Trelk::ConverterClassId) == 0)
        *factory = &converterFactory;
    else if (std::strcmp(classId, Trelk::OptionClassId) == 0)
        *factory = &optionFactory;
    return *factory ? Trelk::Ok : Trelk::ClassNotAvailable;
}

TRELK_EXPORT int DllCanUnloadNow()
{
    for (const auto& panel : livePanels())
        if (panel)
            return Trelk::False;
    return Trelk::Ok;
}
