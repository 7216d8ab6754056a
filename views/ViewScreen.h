#pragma once

#include "core/ScreenServices.h"
#include "views/FindFilter.h"
#include "views/ListQueryLoader.h"
#include "views/ViewSort.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class AppState;
class HostCommands;
class HostHelp;
class HostOperations;
class HostScreens;
class HostStatus;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QTreeView;
class ViewListModel;
class frmFind;
struct ViewScreenDef;

// The five "View CDs by" screens: the frame fraView with its search box, the
// "Display unassigned" box and the list lvwView; the list's fill (Load_View), its
// sort (Sort_View), quick search, row actions, Back, and the Find dialog.
//
// The list is a model over rows read once from the stored query, so a list of
// hundreds of thousands of tracks costs one read and creates nothing per row.
class ViewScreen : public QObject, public ScreenLoader
{
    Q_OBJECT

public:
    ViewScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostOperations &operations,
               HostHelp &help, AppState &state, QObject *parent = nullptr);
    ~ViewScreen() override;

    // Registers the five screens ("2CD Title" ... "2Track Title") and the
    // operations Sort_View, Reset_View_Sort, Load_View, mnuFileBack, mnuEditFind,
    // mnuEditSelected and Activate_Items with the main window.
    void registerWith();

    // ScreenLoader: the switch to a View screen sorts on its first column, ascending.
    void loadScreen(Screen screen) override;

    void Load_View();
    void Sort_View();
    void Reset_View_Sort() { m_sort.reset(); }
    void mnuFileBack_Click();
    void mnuEditFind_Click();

    // Shows the What's This menu for a control's topic (a popup menu by default).
    void setWhatsThis(std::function<void(QWidget *, int, bool)> whatsThis) { m_whatsThis = std::move(whatsThis); }

    // The text of the row opened by Edit_Selected_Item; Back selects it again.
    QString ReturnItem;

    ViewSort &sort() { return m_sort; }
    FindFilter &findFilter() { return m_find; }
    QString FindField() const { return m_find.field; }
    frmFind *findDialog() const;

    QLineEdit *txtViewSearch() const { return m_txtViewSearch; }
    QCheckBox *chkFilter() const { return m_chkFilter; }
    QTreeView *lvwView() const { return m_lvwView; }
    ViewListModel *model() const { return m_model; }
    // The row selected in lvwView, -1 when none.
    int selectedRow() const;
    // Takes out a row that has left the list's query (a disc taken out of its magazine
    // while the Magazine screen is shown): the count, which is the query's, follows.
    void removeQueryRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void setViewMenus();
    void setViewToolbar();
    void fill(const ViewScreenDef &def);
    void applyColumnWidths(const ViewScreenDef &def, int listCount);
    void showSortIndicator(const ViewScreenDef &def);
    double storedWidth(const QString &field, double designWidth);
    void showCount(int listCount);
    void showCountPanel(int listCount);
    void selectRow(int row);
    void clearSearchQuietly();

    void txtViewSearch_Change();
    void chkFilter_Click();
    void lvwView_ColumnClick(int column);
    void lvwView_ItemClick();
    void lvwView_DblClick();
    void lvwView_MouseDown(Qt::MouseButton button, const QPoint &pos);
    void whatsThis(QWidget *target, int topic, bool disableTarget = false);
    void runOperation(const QString &operation);
    QAction *selectedItemButton() const;

    HostScreens &m_screens;
    HostCommands &m_commands;
    HostStatus &m_status;
    HostOperations &m_operations;
    HostHelp &m_help;
    AppState &m_state;
    ViewSort m_sort;
    FindFilter m_find;
    ListQueryLoader m_loader;

    QLabel *m_lblSearch = nullptr;
    QLineEdit *m_txtViewSearch = nullptr;
    QCheckBox *m_chkFilter = nullptr;
    QTreeView *m_lvwView = nullptr;
    ViewListModel *m_model = nullptr;
    QPointer<frmFind> m_frmFind;

    std::function<void(QWidget *, int, bool)> m_whatsThis;
};
