/*
 * Builds the non-modal Technical Support dialog and keeps at most one of it open, tracked by a
 * guarded pointer. showSupport creates, shows and centres the box on its first call, and raises
 * and activates it on every call; openInstance reports the open box or null. The constructor
 * places its children by design twips, which TextFit::rect converts for the dialog's font. It
 * fills two labels with pixmaps from paintTextPicture and one with the drawn sign. The box deletes
 * itself when closed, which nulls the pointer so the next showSupport builds a fresh one.
 */
#include "core/ui/TechSupportBox.h"

#include "core/ui/CentreOnScreen.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/TextFit.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

namespace {

// Becomes null by itself when the box is destroyed, which is how showSupport tells that it must
// build a new one.
QPointer<TechSupportBox> g_instance;

// A headset over a disc: the sign of the support desk. Drawn at a fixed size and
// stretched into its frame.
QPixmap paintSupportSign()
{
    // The canvas has a fixed size; the label's scaled contents stretch it to the frame, so nothing
    // here depends on the dialog's size.
    QPixmap picture(120, 114);
    picture.fill(QColor(230, 238, 250));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 130, 160), 1));
    p.setBrush(QColor(200, 210, 235));
    p.drawEllipse(QPointF(60, 66), 38, 38);
    p.setBrush(QColor(230, 238, 250));
    // A small disc in the background colour, drawn over the large one, leaves a hole in its
    // middle.
    p.drawEllipse(QPointF(60, 66), 8, 8);
    p.setPen(QPen(QColor(40, 50, 90), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, so the band spans 20 to 160 degrees: the top of a
    // 76-pixel circle above the disc.
    p.drawArc(QRectF(22, 12, 76, 76), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 50, 90));
    // Ear pieces on either side of the band, one at x 14 and one mirrored at x 90.
    p.drawRoundedRect(QRectF(14, 44, 16, 28), 5, 5);
    p.drawRoundedRect(QRectF(90, 44, 16, 28), 5, 5);
    // The microphone boom curves from the bottom of the left ear piece to below the disc.
    QPainterPath boom;
    boom.moveTo(22, 72);
    boom.quadTo(26, 96, 48, 98);
    p.setPen(QPen(QColor(40, 50, 90), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(boom);
    return picture;
}

// Text painted into a picture: the heading and the body each take the largest size
// at which all their words fit the picture.
QPixmap paintTextPicture(const QSize &size, const QString &heading, const QString &body, qreal devicePixelRatio)
{
    // The pixmap is allocated in device pixels and tagged with the ratio, so painting uses logical
    // coordinates and stays sharp; at ratio 2 a 200 by 100 size gives a 400 by 200 pixmap.
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Top of the body area; it stays 0 without a heading, so the body then gets the whole picture.
    int y = 0;
    if (!heading.isEmpty()) {
        QFont headingFont(QStringLiteral("Liberation Sans"));
        headingFont.setBold(true);
        // The heading gets the top two fifths, e.g. a 40-pixel band for a height of 100.
        const QRect headingRect(0, 0, size.width(), size.height() * 2 / 5);
        // The fourth argument is a quarter of the picture height but never under 10, e.g. 25 for a
        // height of 100.
        headingFont.setPixelSize(
            TextFit::fittingPixelSize(headingFont, headingRect.size(), heading, qMax(10, size.height() / 4)));
        p.setFont(headingFont);
        p.setPen(QColor(20, 40, 110));
        p.drawText(headingRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, heading);
        // QRect::bottom is top + height - 1, so a 40-pixel band puts the body's top at y 39.
        y = headingRect.bottom();
    }
    QFont bodyFont(QStringLiteral("Liberation Sans"));
    bodyFont.setPixelSize(
        TextFit::fittingPixelSize(bodyFont, QSize(size.width(), size.height() - y), body, qMax(9, size.height() / 6)));
    p.setFont(bodyFont);
    p.setPen(Qt::black);
    p.drawText(QRect(0, y, size.width(), size.height() - y), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, body);
    return picture;
}

} // namespace

TechSupportBox *TechSupportBox::openInstance()
{
    // Null while no box is open.
    return g_instance.data();
}

TechSupportBox *TechSupportBox::showSupport(const QString &versionText, QWidget *parent)
{
    // A box is built only when none is open; while one is open, a later call's versionText and
    // parent are not used.
    if (!g_instance) {
        g_instance = new TechSupportBox(versionText, parent);
        g_instance->show();
        centreOnScreen(g_instance);
    }
    // Runs on every call, so an open box hidden behind other windows comes back to the front.
    g_instance->raise();
    g_instance->activateWindow();
    return g_instance;
}

TechSupportBox::TechSupportBox(const QString &versionText, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTechSupport"));
    // Closing destroys the box, and that nulls g_instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Technical Support"));

    ProgramIcon::apply(this);
    // The design's geometry, scaled to the font in use.
    const QFont layoutFont = font();
    // Converts design twips to pixels with the font taken once, so every child is scaled the same
    // way.
    const auto twipsRect = [&layoutFont](double left, double top, double width, double height) {
        return TextFit::rect(left, top, width, height, layoutFont);
    };
    setFixedSize(twipsRect(0, 0, 4680, 3375).size());

    auto *sign = new QLabel(this);
    sign->setGeometry(twipsRect(120, 120, 1530, 1455));
    sign->setScaledContents(true);
    sign->setPixmap(paintSupportSign());

    auto *heading = new QLabel(this);
    const QRect headingRect = twipsRect(1800, 240, 2655, 1215);
    heading->setGeometry(headingRect);
    // Painted at the label's exact size and the dialog's pixel ratio, so the label shows it
    // unscaled.
    heading->setPixmap(
        paintTextPicture(headingRect.size(), QStringLiteral("Orvak Support"),
                         QStringLiteral("Help > Contents describes every screen, and F1 opens the topic of the "
                                        "screen you are on."),
                         devicePixelRatioF()));

    auto *details = new QLabel(this);
    const QRect detailsRect = twipsRect(840, 1680, 3255, 975);
    details->setGeometry(detailsRect);
    // No heading, so the version text takes the whole label.
    details->setPixmap(paintTextPicture(
        detailsRect.size(), QString(),
        QStringLiteral("When you report a problem, quote Version %1 and the steps that led to it.").arg(versionText),
        devicePixelRatioF()));

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(twipsRect(1680, 2880, 1260, 345));
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::close);
    // A rejection, as from Escape, also goes through close, the same way the OK button ends the
    // box.
    connect(this, &QDialog::rejected, this, &QDialog::close);
}
