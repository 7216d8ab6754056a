#pragma once

#include <QString>

#include <functional>
#include <optional>

class QMimeData;
class QWidget;

// A disc dragged from a catalogue list (a View list or the Edit list) towards the
// Magazine Assignment window: its CD title and the magazine and slot it held.
struct DiscDrag
{
    QString title;
    QString magazine; // "" when the disc is in no magazine
    QString slot;     // "" when it has no slot

    // The drag's data type: title, magazine and slot, one per line.
    static QString mimeType();
    // New drag data for the disc; the caller (or the drag) owns it.
    QMimeData *toMimeData() const;
    // The disc of drag data of this type; a blank magazine or slot counts as none.
    static std::optional<DiscDrag> fromMimeData(const QMimeData *mime);

    // Starts a drag with its data; the list has set DragKind before.
    using Starter = std::function<void(QMimeData *)>;
    // The drag a list starts on screen: a QDrag from source with the disc picture,
    // returning when the disc is dropped or the drag is given up.
    static Starter starter(QWidget *source);
};
