#include "views/reportwindows/frmPrintSetup.h"

#include "core/AppState.h"
#include "core/HelpTopicNumbers.h"
#include "core/ui/CentreOnScreen.h"
#include "core/ui/ElidedText.h"
#include "views/reportwindows/WindowHelp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int PrintSetupHelp = HelpTopic::PrintSetup;
}

frmPrintSetup::frmPrintSetup(AppState &state, HostHelp &help, QList<PrinterEntry> printers, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_printers(std::move(printers))
    , m_printer(new ElidedComboBox(this))
    , m_port(new ElidedLabel(this))
{
    setObjectName(QStringLiteral("frmPrintSetup"));
    setWindowTitle(tr("Print Setup"));
    new WindowHelp(this, help, PrintSetupHelp);

    auto *frame = new QGroupBox(tr("Printer"), this);
    frame->setObjectName(QStringLiteral("fraPrinter"));
    m_printer->setObjectName(QStringLiteral("cmbPrinter"));
    m_printer->setEditable(false);
    m_port->setObjectName(QStringLiteral("lblPort"));
    m_port->setParent(frame);
    auto *name = new QLabel(tr("Name: "), frame);
    name->setObjectName(QStringLiteral("lblName"));
    auto *where = new QLabel(tr("Where: "), frame);
    where->setObjectName(QStringLiteral("lblSetup(2)"));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(name, 0, 0);
    grid->addWidget(m_printer, 0, 1);
    grid->addWidget(where, 1, 0);
    grid->addWidget(m_port, 1, 1);
    grid->setColumnStretch(1, 1);

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // The names in alphabetical order; the system's own rendering entry is not a printer.
    QStringList names;
    for (const PrinterEntry &p : std::as_const(m_printers))
        if (p.name != QLatin1String("Rendering Subsystem"))
            names.append(p.name);
    names.sort(Qt::CaseInsensitive);
    m_printer->addItems(names);
    const int current = m_printer->findText(m_state.PrinterName, Qt::MatchExactly);
    m_printer->setCurrentIndex(current);
    // A report printer that is not offered (removed since start-up, or the system's
    // rendering entry) stays in effect until another is chosen: the name box names it
    // beside its place, as no entry of the list can.
    if (current < 0)
        m_printer->setPlaceholderText(m_state.PrinterName);
    m_port->setWholeText(m_state.PrinterPort);

    connect(m_printer, &QComboBox::activated, this, [this] { cmbPrinter_Click(); });
    connect(ok, &QPushButton::clicked, this, &frmPrintSetup::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Wide enough for the names and the place, as far as the screen's free area
    // allows; a longer one shows cut, whole in its tip.
    setMinimumWidth(420);
    adjustSize();
    centreFixedOnScreen(this, sizeHint().expandedTo(minimumSize()));
}

void frmPrintSetup::cmbPrinter_Click()
{
    const QString chosen = m_printer->currentText();
    for (const PrinterEntry &p : std::as_const(m_printers)) {
        if (p.name == chosen) {
            m_port->setWholeText(p.port);
            break;
        }
    }
}

void frmPrintSetup::cmdOK_Click()
{
    const QString chosen = m_printer->currentText();
    for (const PrinterEntry &p : std::as_const(m_printers)) {
        if (p.name == chosen) {
            m_state.PrinterName = p.name;
            m_state.PrinterPort = p.port;
            m_state.PrinterDriver = p.driver;
            break;
        }
    }
    accept();
}
