/*
 * Builds and shows the program's single About dialog: a painted picture carrying the title, a
 * yellow version label, a cyan panel with a scrolling notice that names the lookup server, and an
 * OK button. showAbout builds a box only when g_instance is empty, shows and centres it, and then
 * raises and activates whichever box is open; openInstance reads the same pointer. Because the box
 * deletes itself on close and the pointer is a QPointer, closing clears g_instance, so the next
 * showAbout builds a new box from that call's arguments. versionLine and attribution are static,
 * so their text can be formed without a box.
 */
#include "core/ui/AboutBox.h"

#include "core/ui/CentreOnScreen.h"
#include "core/VersionText.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/TextFit.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>

namespace {

// QPointer turns null when the box is deleted on close, which is how showAbout tells an open box
// from a closed one.
QPointer<AboutBox> g_instance;

// A night sky with a disc rising over the horizon, and the program's name.
QPixmap paintAboutPicture(const QSize &size, const QString &title, qreal devicePixelRatio)
{
    // The pixmap is allocated in device pixels and tagged with the ratio, so painting in logical
    // coordinates stays sharp; a 400×200 logical size at ratio 2 gives an 800×400 pixmap.
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(8, 10, 40));
    sky.setColorAt(0.7, QColor(40, 30, 90));
    sky.setColorAt(1.0, QColor(110, 50, 90));
    p.fillRect(QRect(QPoint(0, 0), size), sky);

    // The disc is three quarters of the picture height and sits 8% in from the left and 12% down;
    // at height 200 it is 150 across.
    const int discSize = size.height() * 3 / 4;
    const QRectF disc(size.width() * 0.08, size.height() * 0.12, discSize, discSize);
    QRadialGradient shine(disc.center(), discSize / 2.0);
    shine.setColorAt(0.0, QColor(240, 240, 250));
    shine.setColorAt(0.35, QColor(180, 220, 255));
    shine.setColorAt(0.6, QColor(255, 200, 240));
    shine.setColorAt(0.85, QColor(200, 255, 200));
    shine.setColorAt(1.0, QColor(170, 170, 190));
    p.setPen(QPen(QColor(230, 230, 240), 1.5));
    p.setBrush(shine);
    p.drawEllipse(disc);
    // The hole's radius is 12% of the disc size and takes the sky's top colour; a faint ring at
    // 2.2 times that radius is drawn with no fill.
    const double hole = discSize * 0.12;
    p.setBrush(QColor(8, 10, 40));
    p.drawEllipse(disc.center(), hole, hole);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawEllipse(disc.center(), hole * 2.2, hole * 2.2);

    QFont font(QStringLiteral("DejaVu Sans"));
    // The title is a fifth of the picture height in pixels, never smaller than 12.
    font.setPixelSize(qMax(12, size.height() / 5));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 220, 90));
    // The text box starts 4% of the width right of the disc and ends at 98% of the width, because
    // its width subtracts the disc's right edge and another 6%.
    const QRectF text(disc.right() + size.width() * 0.04, size.height() * 0.1,
                      size.width() - disc.right() - size.width() * 0.06, size.height() * 0.35);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, title);
    return picture;
}

} // namespace

QString AboutBox::versionLine(int majorVersion, int minorVersion)
{
    return QStringLiteral("Version ") + versionText(majorVersion, minorVersion);
}

QString AboutBox::attribution(const QString &cddbServer)
{
    // A blank or whitespace-only server falls back to defaultCddbServer; any other name is used
    // trimmed.
    const QString server =
        cddbServer.trimmed().isEmpty() ? QString::fromLatin1(defaultCddbServer) : cddbServer.trimmed();
    return QStringLiteral("CD-related data (disc titles, artists, music styles and track names) is obtained "
                          "over the Internet from the music CD database of the CDDB service at %1. The data "
                          "in that database belongs to the service and its contributors, and is used here "
                          "under the service's terms; Orvak's own client software only asks the service "
                          "for it.\n"
                          "CDDB is the name of the protocol by which music CD databases are queried. Names "
                          "and marks of the service belong to their owners.")
        .arg(server);
}

AboutBox *AboutBox::openInstance()
{
    // nullptr when no box is open.
    return g_instance.data();
}

AboutBox *AboutBox::showAbout(const QString &applicationTitle, int majorVersion, int minorVersion,
                              const QString &cddbServer, QWidget *parent)
{
    // Title, version and server only matter when a box is built; while a box is open, a new call
    // ignores them.
    if (!g_instance) {
        g_instance = new AboutBox(applicationTitle, majorVersion, minorVersion, cddbServer, parent);
        g_instance->show();
        centreOnScreen(g_instance);
    }
    // This runs for a new box and an open one alike.
    g_instance->raise();
    g_instance->activateWindow();
    return g_instance;
}

AboutBox::AboutBox(const QString &applicationTitle, int majorVersion, int minorVersion, const QString &cddbServer,
                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing deletes the box, and that deletion is what empties g_instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("About ") + applicationTitle);
    // Without auto-fill the palette's black Window colour would not be painted.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    ProgramIcon::apply(this);
    // The design's geometry, scaled to the font in use; the box has a frame, so it can be moved.
    const QFont layoutFont = font();
    const auto twipsRect = [&layoutFont](double left, double top, double width, double height) {
        return TextFit::rect(left, top, width, height, layoutFont);
    };
    // Fixed size, so the twips layout below cannot be resized out of place.
    setFixedSize(twipsRect(0, 0, 6720, 5265).size());

    QFont labelFont(QStringLiteral("Liberation Sans"));
    labelFont.setPointSizeF(8.25);

    auto *imgAbout = new QLabel(this);
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    const QRect pictureRect = twipsRect(43, 0, 6570, 3405);
    imgAbout->setGeometry(pictureRect);
    imgAbout->setPixmap(paintAboutPicture(pictureRect.size(), applicationTitle, devicePixelRatioF()));

    m_lblVersion = new QLabel(this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // The label lies inside the picture's area; it is created after imgAbout, so it is stacked
    // above it.
    m_lblVersion->setGeometry(twipsRect(2760, 1376, 3495, 217));
    m_lblVersion->setAutoFillBackground(true);
    QPalette yellow = m_lblVersion->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    yellow.setColor(QPalette::WindowText, Qt::black);
    m_lblVersion->setPalette(yellow);
    m_lblVersion->setFont(labelFont);
    m_lblVersion->setAlignment(Qt::AlignCenter);
    m_lblVersion->setTextFormat(Qt::PlainText);
    m_lblVersion->setText(versionLine(majorVersion, minorVersion));

    auto *fraDisclaimer = new QFrame(this);
    fraDisclaimer->setObjectName(QStringLiteral("fraDisclaimer"));
    fraDisclaimer->setFrameShape(QFrame::NoFrame);
    // The panel starts where the picture ends, at 3405 twips.
    fraDisclaimer->setGeometry(twipsRect(319, 3405, 6045, 1260));
    fraDisclaimer->setAutoFillBackground(true);
    QPalette cyan = fraDisclaimer->palette();
    cyan.setColor(QPalette::Window, Qt::cyan);
    cyan.setColor(QPalette::WindowText, Qt::black);
    fraDisclaimer->setPalette(cyan);

    // The notice wraps, and scrolls when it needs more lines than the panel holds.
    auto *scroller = new QScrollArea(fraDisclaimer);
    scroller->setObjectName(QStringLiteral("scrDisclaimer"));
    scroller->setGeometry(twipsRect(120, 45, 5775, 1050));
    scroller->setFrameShape(QFrame::NoFrame);
    // A resizable widget keeps the label as wide as the viewport, so word wrap works; with the
    // horizontal bar off, long text grows downwards and scrolls vertically.
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setPalette(cyan);
    // The scroller, its viewport and the label each get the cyan palette and fill, so no other
    // colour shows through.
    scroller->viewport()->setPalette(cyan);
    scroller->viewport()->setAutoFillBackground(true);
    // The label is created without a parent; setWidget takes it into the scroll area.
    m_lblDisclaimer = new QLabel;
    m_lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    m_lblDisclaimer->setPalette(cyan);
    m_lblDisclaimer->setAutoFillBackground(true);
    m_lblDisclaimer->setFont(labelFont);
    m_lblDisclaimer->setWordWrap(true);
    m_lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblDisclaimer->setTextFormat(Qt::PlainText);
    m_lblDisclaimer->setText(attribution(cddbServer));
    scroller->setWidget(m_lblDisclaimer);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(twipsRect(2760, 4800, 1260, 345));
    // Enter presses OK.
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(true);
    // close() rather than accept(), so the WA_DeleteOnClose deletion runs.
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::close);
    // Escape closes through QDialog::reject(), which hides; make it unload too.
    connect(this, &QDialog::rejected, this, &QDialog::close);
}
