/*
 * Turns an automation colour value into a QColor. toColor reads the value as a direct colour with
 * red in the low byte. When the high bit is set, it instead hands the low byte to systemColour,
 * which picks a role from the given palette so that system colours follow the current style.
 */
#include "BtnBar/AutomationColour.h"

namespace AutomationColour {

namespace {
QColor systemColour(int index, const QPalette &p)
{
    // Each index maps to one palette role, and several indices share a role. An index with no
    // case, such as 25 or anything above 26, gives black.
    switch (index) {
    case 0: return p.color(QPalette::Button);                        // scroll bar
    case 1: return p.color(QPalette::Window);                        // desktop
    case 2: return p.color(QPalette::Active, QPalette::Highlight);   // active caption
    case 3: return p.color(QPalette::Inactive, QPalette::Highlight); // inactive caption
    case 4: return p.color(QPalette::Window);                        // menu
    case 5: return p.color(QPalette::Base);                          // window
    case 6: return p.color(QPalette::WindowText);                    // window frame
    case 7: return p.color(QPalette::WindowText);                    // menu text
    case 8: return p.color(QPalette::Text);                          // window text
    case 9: return p.color(QPalette::HighlightedText);               // caption text
    case 10: return p.color(QPalette::Mid);                          // active border
    case 11: return p.color(QPalette::Mid);                          // inactive border
    case 12: return p.color(QPalette::Dark);                         // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);
    case 16: return p.color(QPalette::Dark); // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: return p.color(QPalette::Light);    // 3-D highlight
    case 21: return p.color(QPalette::Shadow);   // 3-D dark shadow
    case 22: return p.color(QPalette::Midlight); // 3-D light
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    case 26: return p.color(QPalette::Link); // hot-track
    default: return QColor(Qt::black);
    }
}
} // namespace

QColor toColor(quint32 colour, const QPalette &palette)
{
    // Only the low byte is kept as the index, so AutomationColour::system(15) = 0x8000000F reads
    // index 15, the Button role.
    if (colour & 0x80000000u)
        return systemColour(int(colour & 0xFFu), palette);
    // Bytes go red, green, blue from the low end: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

} // namespace AutomationColour
