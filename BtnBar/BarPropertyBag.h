#pragma once

class BarModel;
class BtnBar;
class PropertyBagAccess;

// The bar's stored form in its host's property bag: the settings
// ("ItemHeight", "BackColor", ...), then the groups ("GroupCaption1",
// "GroupKey1", ...) and the items ("ItemGroup1", "ItemCaption1", "ItemKey1",
// "ItemImageIndex1", ...) in collection order. Each value is read or written
// in a step of its own: a step that fails is skipped and the rest goes on.
namespace BarPropertyBag {

// Replaces the bar's groups and items with the stored ones; the first six
// settings go through the bar's setters (with their notices), the rest
// straight into the settings.
void read(PropertyBagAccess &bag, BtnBar &bar);
void write(PropertyBagAccess &bag, BarModel &model);

} // namespace BarPropertyBag
