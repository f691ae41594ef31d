#pragma once

// The component interface between Plumo and libTrelk.so. The host includes this header
// but never links the library: it resolves DllGetClassObject at run time.

class QWidget;

namespace Trelk {

// The identifiers of the library's panel classes, as DllGetClassObject takes them.
inline constexpr char TrelkProClassId[] = "Trelk.TrelkPro";
inline constexpr char ConverterClassId[] = "Trelk.Converter";
inline constexpr char OptionClassId[] = "Trelk.Option";

// Creates instances of one panel class as child widgets.
class ClassFactory
{
public:
    virtual QWidget* CreateInstance(QWidget* parent) = 0;

protected:
    ~ClassFactory() = default;
};

// Result codes of the entry points.
enum ResultCode : int
{
    Ok = 0,
    False = 1,              // DllCanUnloadNow: some panel still lives
    ClassNotAvailable = -1, // DllGetClassObject: unknown class identifier
    InvalidArgument = -2,
};

} // namespace Trelk

extern "C" {
using DllGetClassObjectFn = int (*)(const char* classId, Trelk::ClassFactory** factory);
using DllCanUnloadNowFn = int (*)();
using DllRegisterServerFn = int (*)();
using DllUnregisterServerFn = int (*)();
}
