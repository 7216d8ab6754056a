#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QColor>
#include <QPalette>

// Automation colours: 0x00BBGGRR, or with the high bit set a system colour
// index in the low byte, taken from the palette.
namespace AutomationColour {

enum SystemIndex
{
    ButtonFace = 15,
    ButtonShadow = 16,
    ButtonText = 18,
    Highlight3D = 20,
    DarkShadow3D = 21,
    Light3D = 22,
    HighlightText = 14,
    WindowFrame = 6,
};

constexpr quint32 system(int index)
{
    return 0x80000000u | quint32(index);
}

TAVRINE_EXPORT QColor toColor(quint32 colour, const QPalette &palette);

} // namespace AutomationColour
