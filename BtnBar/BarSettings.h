/*
 * Defines the automation-facing enumerations, registered with Qt's meta-object system, and the
 * plain struct of every bar setting with its start value. Lengths are in twips and colours are
 * 32-bit automation colours. BarPropertyBag reads and writes these fields, and BtnBar's setters
 * change them before notifying and redrawing.
 */
#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QObject>
#include <QString>

// Enumerations of the bar's automation interface.
namespace BarEnums {
// Exports the namespace's meta-object so that hosts can see the Q_ENUM_NS enumerations by name.
Q_NAMESPACE_EXPORT(TAVRINE_EXPORT)
enum ItemState : short
{
    // The values start at 1, so 0 belongs to none of the states.
    isUp = 1,
    isdown = 2,
    isFlat = 3,
    isDisabled = 4,
    isInvisible = 5
};
Q_ENUM_NS(ItemState)
enum ItemCaptionPos : int
{
    icBottom = 1,
    icRight = 2
};
Q_ENUM_NS(ItemCaptionPos)
enum BorderStyle : int
{
    bsFlat = 1,
    bsSunken = 2
};
Q_ENUM_NS(BorderStyle)
enum HitTestButtonType : int
{
    htGroupButton = 1,
    htItemButton = 2,
    htScrollButton = 3
};
Q_ENUM_NS(HitTestButtonType)
} // namespace BarEnums

// The bar's property values, with their start values. Lengths in twips.
struct BarSettings
{
    short itemHeight = 600;
    short itemWidth = 600;
    int itemCaptionPos = BarEnums::icBottom;
    QString imageList;
    bool showCaptions = true;
    quint32 backColor = 0x80000010u;
    quint32 itemTextColor = 0x8000000Eu;
    short itemVertGap = 200;
    short groupBtnVGap = 0;
    short borderVGap = 15;
    short borderHGap = 15;
    bool showFocusBorder = false;
    short groupBtnHeight = 300;
    short scrollBtnSize = 195;
    short scrollBtnVGap = 30;
    short scrollBtnHGap = 60;
    int borderStyle = BarEnums::bsSunken;
};
