/*
 * Builds a rich-text popup frame whose word-wrapped label is fixed at 380 pixels wide. It places
 * the popup at a global point kept on the screen under that point, and closes it at any press or
 * key; WA_DeleteOnClose then deletes it.
 */
#include "platform/desktop/TopicPopup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr int popupTextWidth = 380;
}

TopicPopup::TopicPopup(int topic, const QString &html, QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_topic(topic)
{
    setObjectName(QStringLiteral("WhatsThisPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);

    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(true);
    m_label->setForegroundRole(QPalette::ToolTipText);
    m_label->setText(html);
    m_label->setFixedWidth(popupTextWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_label);
}

QString TopicPopup::plainText() const
{
    QTextDocument document;
    document.setHtml(m_label->text());
    return document.toPlainText().simplified();
}

TopicPopup *TopicPopup::popup(int topic, const QString &html, const QPoint &globalPos)
{
    auto *popup = new TopicPopup(topic, html);
    // adjustSize runs before the clamp, so width() and height() are the laid-out size.
    popup->adjustSize();
    QPoint pos = globalPos;
    if (QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // Clamps the popup into the available area: with an area from 0 to 1919 and a width of
        // 400, x 1700 becomes 1519. A popup wider than the area gets its left edge at the area's
        // left.
        pos.setX(qMax(area.left(), qMin(pos.x(), area.right() - popup->width())));
        pos.setY(qMax(area.top(), qMin(pos.y(), area.bottom() - popup->height())));
    }
    popup->move(pos);
    popup->show();
    return popup;
}

void TopicPopup::mousePressEvent(QMouseEvent *)
{
    close();
}

void TopicPopup::keyPressEvent(QKeyEvent *)
{
    close();
}
