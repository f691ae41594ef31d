#pragma once

namespace Trelk {

// A hidden form of the library: never shown, one shared instance, created and loaded on
// first use. `Form` derives from HiddenForm<Form> and loads in its public Form_Load().
template <typename Form> class HiddenForm
{
public:
    static Form& Instance()
    {
        if (!s_instance)
            s_instance = new Form;
        // Set before the load runs: FAbout's load applies the language, which reaches
        // FAbout again.
        if (!s_loaded) {
            s_loaded = true;
            s_instance->Form_Load();
        }
        return *s_instance;
    }

    static bool IsLoaded() { return s_loaded; }

    // Forgets the shared instance, as if the library had just been loaded.
    static void DropInstanceForTesting()
    {
        delete s_instance;
        s_instance = nullptr;
        s_loaded = false;
    }

protected:
    HiddenForm() = default;
    ~HiddenForm() = default;

private:
    static inline Form* s_instance = nullptr;
    static inline bool s_loaded = false;
};

} // namespace Trelk
