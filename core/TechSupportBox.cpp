/*
 * Builds the Technical Support box: a non-modal fixed-size dialog with a drawn sign and two text
 * pictures, laid out in twips and converted to pixels at the screen's dpi. Only one box exists at
 * a time. showSupport creates it on the first call and after that only brings it forward. Because
 * of WA_DeleteOnClose, closing deletes the box; the guarded pointer then reads null, so the next
 * showSupport builds a fresh box with the version text it is given then.
 */
#include "core/TechSupportBox.h"

#include "core/CentreOnScreen.h"
#include "platform/desktop/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

namespace {

// QPointer becomes null by itself when the dialog is deleted on close, so it never points at a
// deleted box.
QPointer<TechSupportBox> g_instance;

QRect twipsRect(double left, double top, double width, double height, double dpi)
{
    // Each of the four values is converted on its own, so a rectangle's right edge is left plus
    // width in pixels, not the converted right edge in twips.
    return QRect(Twips::toPixels(left, dpi), Twips::toPixels(top, dpi),
                 Twips::toPixels(width, dpi), Twips::toPixels(height, dpi));
}

// A headset over a disc: the sign of the support desk. Drawn at a fixed size and
// stretched into its frame.
QPixmap paintSupportSign()
{
    // The sign is drawn at a fixed size and stretched into its label by setScaledContents, so
    // these coordinates do not depend on dpi.
    QPixmap picture(120, 114);
    picture.fill(QColor(230, 238, 250));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 130, 160), 1));
    p.setBrush(QColor(200, 210, 235));
    p.drawEllipse(QPointF(60, 66), 38, 38);
    p.setBrush(QColor(230, 238, 250));
    p.drawEllipse(QPointF(60, 66), 8, 8);
    p.setPen(QPen(QColor(40, 50, 90), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // QPainter angles are in sixteenths of a degree: the band starts at 20 degrees and sweeps 140,
    // over the top of the disc.
    p.drawArc(QRectF(22, 12, 76, 76), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 50, 90));
    p.drawRoundedRect(QRectF(14, 44, 16, 28), 5, 5);
    p.drawRoundedRect(QRectF(90, 44, 16, 28), 5, 5);
    QPainterPath boom;
    boom.moveTo(22, 72);
    boom.quadTo(26, 96, 48, 98);
    p.setPen(QPen(QColor(40, 50, 90), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(boom);
    return picture;
}

QPixmap paintTextPicture(const QSize &size, const QString &heading, const QString &body)
{
    QPixmap picture(size);
    // The transparent fill lets the dialog's background show around the text.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont headingFont(QStringLiteral("Liberation Sans"));
    headingFont.setBold(true);
    // Font sizes follow the picture's height. For a height of 81 pixels the heading is 20 pixels
    // and the body 13 pixels, with minimums of 10 and 9 for small pictures.
    headingFont.setPixelSize(qMax(10, size.height() / 4));
    QFont bodyFont(QStringLiteral("Liberation Sans"));
    bodyFont.setPixelSize(qMax(9, size.height() / 6));
    int y = 0;
    if (!heading.isEmpty()) {
        p.setFont(headingFont);
        p.setPen(QColor(20, 40, 110));
        const QRect headingRect(0, 0, size.width(), size.height() * 2 / 5);
        p.drawText(headingRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, heading);
        // bottom() is top plus height minus one. A heading band of 32 pixels (2/5 of 81) starts
        // the body at y 31, and with an empty heading the body fills the whole picture.
        y = headingRect.bottom();
    }
    p.setFont(bodyFont);
    p.setPen(Qt::black);
    p.drawText(QRect(0, y, size.width(), size.height() - y),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, body);
    return picture;
}

} // namespace

TechSupportBox *TechSupportBox::openInstance()
{
    return g_instance.data();
}

TechSupportBox *TechSupportBox::showSupport(const QString &versionText, QWidget *parent)
{
    if (!g_instance) {
        // A later call while the box is open ignores its versionText, so the shown version is the
        // one from the call that built the box.
        g_instance = new TechSupportBox(versionText, parent);
        g_instance->show();
        centreOnScreen(g_instance);
    }
    // Raise and activate run on every call, so asking again brings an open box to the front
    // instead of making a second one.
    g_instance->raise();
    g_instance->activateWindow();
    return g_instance;
}

TechSupportBox::TechSupportBox(const QString &versionText, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTechSupport"));
    // Deleting on close is what clears g_instance; without it a closed box would stay hidden and
    // be raised again.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Technical Support"));

    const double dpi = Twips::screenDpi();
    // 4680 by 3375 twips, converted once at the current dpi; the box cannot be resized.
    setFixedSize(Twips::toPixels(4680, dpi), Twips::toPixels(3375, dpi));

    auto *sign = new QLabel(this);
    sign->setGeometry(twipsRect(120, 120, 1530, 1455, dpi));
    sign->setScaledContents(true);
    sign->setPixmap(paintSupportSign());

    auto *heading = new QLabel(this);
    const QRect headingRect = twipsRect(1800, 240, 2655, 1215, dpi);
    heading->setGeometry(headingRect);
    // Each text picture is painted at its label's pixel size, so the fonts scale with dpi along
    // with the layout.
    heading->setPixmap(paintTextPicture(
        headingRect.size(), QStringLiteral("Orvak Support"),
        QStringLiteral("Help > Contents describes every screen, and F1 opens the topic of the "
                       "screen you are on.")));

    auto *details = new QLabel(this);
    const QRect detailsRect = twipsRect(840, 1680, 3255, 975, dpi);
    details->setGeometry(detailsRect);
    details->setPixmap(paintTextPicture(
        detailsRect.size(), QString(),
        QStringLiteral("When you report a problem, quote Version %1 and the steps that led to it.")
            .arg(versionText)));

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(twipsRect(1680, 2880, 1260, 345, dpi));
    // Default and autoDefault make Enter press OK.
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::close);
    // A reject, such as Esc, also goes through close, so every way out ends the same way as OK.
    connect(this, &QDialog::rejected, this, &QDialog::close);
}
