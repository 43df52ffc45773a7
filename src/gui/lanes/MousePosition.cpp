/*
 * Gives the mouse's screen position from a test provider when one is set, and otherwise from
 * JUCE's main mouse source.
 */
#include "gui/lanes/MousePosition.h"

namespace mouseposition
{
namespace
{
// A function-local static shared by all callers; it stays empty until setProviderForTests sets it.
std::function<juce::Point<float>()>& provider()
{
    static std::function<juce::Point<float>()> instance;
    return instance;
}
} // namespace

juce::Point<float> onScreen()
{
    if (auto& p = provider())
        return p();
    return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
}

void setProviderForTests (std::function<juce::Point<float>()> newProvider)
{
    provider() = std::move (newProvider);
}
} // namespace mouseposition
