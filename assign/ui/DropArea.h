#pragma once

#include "core/ui/AssignDrag.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

// Makes a widget a drop target for the program's drags: `accepts` says, for a
// drag at a point of the widget, whether a drop there would act (the drag shows
// the no-drop pointer where it would not); `dropped` acts. A widget given no
// `accepts` refuses every drag, so that a drag over it never reaches its parent.
class DropArea : public QObject
{
public:
    using Accepts = std::function<bool(const AssignDrag &drag, const QPoint &point)>;
    using Dropped = std::function<void(const AssignDrag &drag, const QPoint &point)>;

    DropArea(QWidget *target, Accepts accepts = {}, Dropped dropped = {}, std::function<void()> left = {});

    // Makes every listed widget refuse drags.
    static void refuse(std::initializer_list<QWidget *> widgets);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Accepts m_accepts;
    Dropped m_dropped;
    std::function<void()> m_left;
};
