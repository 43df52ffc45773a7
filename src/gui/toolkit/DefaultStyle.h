#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

/**
    Installs the shared ZuCLAF_Base as the process's default look-and-feel for as long as it
    lives, so that the face words resolve to the embedded font everywhere (JUCE resolves every
    font through the default look-and-feel). The editor keeps one as its first member.

    Installing clears JUCE's typeface cache: a face word resolved before (to a system font)
    would otherwise stay cached. Two open editors share the default; it is removed only when
    the last holder of the base style lets go, never while another holder still uses it.
*/
class DefaultStyleHolder
{
public:
    DefaultStyleHolder();
    ~DefaultStyleHolder();

    ZuCLAF_Base& style() const noexcept { return *base; }

private:
    juce::SharedResourcePointer<ZuCLAF_Base> base;

    JUCE_DECLARE_NON_COPYABLE (DefaultStyleHolder)
};
