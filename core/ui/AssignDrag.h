#pragma once

#include "core/ScreenIdentity.h"

#include <QPoint>
#include <QPointer>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;
class QWidget;

// A drag of the program's own: its kind and the dragged item's key (a CD title,
// a track number, or an entry's place in a play list), carried in one private
// data type so that nothing outside the program can drop here.
struct AssignDrag
{
    Drag kind = Drag::None;
    QString key;

    // A disc towards a magazine slot: ViewAssignCD, EditCD or PlayerAssignCD.
    bool isDiscToSlot() const;

    static QString mimeType();
    QMimeData *toMimeData() const;
    // The drag of this data; none for other data or a drag without a kind.
    static std::optional<AssignDrag> fromMimeData(const QMimeData *mime);

    // Runs the drag from source with the picture of its kind and returns when it
    // is dropped or given up.
    static void start(QWidget *source, const AssignDrag &drag);
    // How a drag runs: a QDrag by default. Tests follow the mouse instead.
    using Executor = std::function<void(QWidget *source, QMimeData *mime)>;
    static void setExecutor(Executor executor);
};

// The one way a drag starts: a left press on the watched widget arms the drag
// that `arm` returns for the press point (none: nothing is armed); moving the
// pointer past the drag distance with the button held starts it, after
// `started` has run. A release before that disarms it, so clicks and double
// clicks reach the widget as before.
class DragSource : public QObject
{
public:
    using Arm = std::function<std::optional<AssignDrag>(const QPoint &pressPoint)>;
    using Started = std::function<void(const AssignDrag &drag)>;

    DragSource(QWidget *watched, Arm arm, Started started = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_watched;
    Arm m_arm;
    Started m_started;
    std::optional<AssignDrag> m_armed;
    QPoint m_pressPoint;
};
