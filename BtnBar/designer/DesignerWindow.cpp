/*
 * Drives the designer. It keeps the file being edited, its path and a snapshot of the bar's
 * properties taken at each new, open or save. isModified compares the live bar against that
 * snapshot to decide whether to ask before discarding. openFile and saveFile throw ControlError.
 * The menu actions run them through attempt, which turns a throw into an error box and a false
 * result. The title and info label are rebuilt after each change of file or image lists.
 */
#include "BtnBar/designer/DesignerWindow.h"

#include "BtnBar/BtnBar.h"
#include "BtnBar/designer/DesignForm.h"
#include "BtnBar/designer/PlainMessageBox.h"
#include "BtnBar/designer/PropertyPageFrame.h"
#include "platform/control/ControlError.h"
#include "platform/control/ControlImageList.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>

namespace {

const QString fileFilter = QStringLiteral("Stored control data (*.ctl);;All files (*)");

bool sameBag(const ControlPropertyBag &a, const ControlPropertyBag &b)
{
    // Entries must match pair by pair in order: names case-insensitively, values exactly. For
    // example, "Caption" and "caption" with equal values match, but the same entries in another
    // order do not.
    if (a.entries().size() != b.entries().size())
        return false;
    for (size_t i = 0; i < a.entries().size(); ++i) {
        const auto &x = a.entries()[i];
        const auto &y = b.entries()[i];
        if (x.name.compare(y.name, Qt::CaseInsensitive) != 0 || x.value != y.value)
            return false;
    }
    return true;
}

} // namespace

DesignerWindow::DesignerWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_form(new DesignForm(this))
    , m_info(new QLabel(this))
{
    m_info->setTextFormat(Qt::PlainText); // names from the file and the command line
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_info->setMargin(8);
    setCentralWidget(m_info);
    connect(m_form, &DesignForm::contextMenuRequested, this, &DesignerWindow::showProperties);
    buildMenus();
    // Loading a bar here means m_form has a bar and m_saved a snapshot before any menu action
    // runs.
    newBar();
    resize(420, 200);
}

void DesignerWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, [this] {
        if (confirmDiscard())
            newBar();
    });
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &DesignerWindow::open);
    file->addAction(tr("&Save"), QKeySequence::Save, this, &DesignerWindow::save);
    file->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, &DesignerWindow::saveAs);
    file->addSeparator();
    file->addAction(tr("E&xit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu *control = menuBar()->addMenu(tr("&Control"));
    control->addAction(tr("&Property Pages..."), QKeySequence(Qt::SHIFT | Qt::Key_F4), this,
                       &DesignerWindow::showProperties);
}

void DesignerWindow::addImageList(ControlImageList *list)
{
    m_form->addImageList(list);
    // The bar draws again so it can use the list now on the form.
    if (m_form->bar())
        m_form->bar()->Refresh();
    updateInfo();
}

template<typename F>
bool DesignerWindow::attempt(F &&operation)
{
    try {
        operation();
        return true;
    } catch (const ControlError &error) {
        PlainMessageBox::critical(this, windowTitle(), error.description());
        return false;
    }
}

void DesignerWindow::newBar()
{
    m_file = BarFile::create(QStringLiteral("BtnBar1"));
    m_path.clear();
    m_form->load(m_file.data);
    // The snapshot comes from the loaded bar rather than the file, so a bar filled by
    // InitProperties counts as unmodified.
    m_form->save(m_saved);
    updateInfo();
}

void DesignerWindow::openFile(const QString &path)
{
    // A read that throws leaves the file, path and snapshot as they were.
    BarFile file = BarFile::read(path);
    m_form->load(file.data);
    m_file = file;
    m_path = path;
    m_form->save(m_saved);
    updateInfo();
}

void DesignerWindow::saveFile(const QString &path)
{
    // Working on a copy means a failed write leaves m_file, m_path and m_saved unchanged, so the
    // bar still counts as modified.
    BarFile file = m_file;
    m_form->save(file.data);
    file.write(path);
    m_file = file;
    m_path = path;
    m_saved = file.data;
    updateInfo();
}

bool DesignerWindow::isModified() const
{
    StoredControlData now;
    m_form->save(now);
    // A change of name alone also counts as a modification.
    return !sameBag(now.bag(), m_saved.bag()) || now.name != m_saved.name;
}

void DesignerWindow::showProperties()
{
    if (!m_form->bar())
        return;
    PropertyPageFrame frame({m_form->bar()}, this);
    frame.exec();
}

void DesignerWindow::open()
{
    if (!confirmDiscard())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), m_path, fileFilter);
    if (!path.isEmpty())
        attempt([&] { openFile(path); });
}

bool DesignerWindow::save()
{
    // With no path yet, as for a new bar, Save becomes Save As. The result tells confirmDiscard
    // whether the data really was written.
    if (m_path.isEmpty())
        return saveAs();
    return attempt([&] { saveFile(m_path); });
}

bool DesignerWindow::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save As"), m_path, fileFilter);
    // An empty path means the dialog was cancelled, which counts as not saved.
    return !path.isEmpty() && attempt([&] { saveFile(path); });
}

bool DesignerWindow::confirmDiscard()
{
    if (!isModified())
        return true;
    const auto answer =
        PlainMessageBox::question(this, windowTitle(), tr("Save the changes to %1?").arg(m_form->bar()->objectName()),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Choosing Save goes on only if the save succeeds. Cancel, or any other answer, keeps the
    // current bar.
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void DesignerWindow::closeEvent(QCloseEvent *event)
{
    if (confirmDiscard()) {
        // The form is a separate top-level window, so it is closed along with this one.
        m_form->close();
        event->accept();
    } else {
        event->ignore();
    }
}

void DesignerWindow::updateInfo()
{
    setWindowTitle(tr("Tavrine Designer - %1").arg(m_path.isEmpty() ? tr("(new)") : m_path));
    QStringList lists;
    for (ControlImageList *list : m_form->findChildren<ControlImageList *>())
        lists << tr("%1 (%2 pictures)").arg(list->objectName()).arg(list->ListImagesCount());
    m_info->setText(tr("Control: %1\nImage lists: %2\n\nRight-click the bar or choose Control > Property Pages "
                       "to edit it.")
                        .arg(m_form->bar() ? m_form->bar()->objectName() : QString(),
                             lists.isEmpty() ? tr("none") : lists.join(QStringLiteral(", "))));
}
