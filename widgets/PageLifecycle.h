#pragma once

#include <QEvent>
#include <QShowEvent>

namespace Trelk {

// How a panel or a dialog builds its controls and keeps them in the shown language.
// The controls are built once: at the first show, or earlier where something needs them
// (ensureBuilt), so that a page not shown costs nothing at start. renewLanguage runs at
// every show, as the language may change while another page was shown, and at each
// language change once the controls exist.
template <class Base> class PageLifecycle : public Base
{
public:
    using Base::Base;

protected:
    virtual void buildControls() = 0;
    // What is read or opened only for a box that is seen: once, at the first show.
    virtual void firstShown() {}
    virtual void renewLanguage() {}

    void ensureBuilt()
    {
        if (m_built)
            return;
        m_built = true;
        buildControls();
    }
    bool built() const { return m_built; }

    void showEvent(QShowEvent* event) override
    {
        ensureBuilt();
        if (!m_shown) {
            m_shown = true;
            firstShown();
        }
        renewLanguage();
        Base::showEvent(event);
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange && m_built)
            renewLanguage();
        Base::changeEvent(event);
    }

private:
    bool m_built = false;
    bool m_shown = false;
};

} // namespace Trelk
