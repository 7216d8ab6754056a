#pragma once

#include "BtnBar/designer/BarFile.h"

#include <QMainWindow>

class DesignForm;
class ControlImageList;
class QLabel;

// The designer's main window: opens a bar's stored window data onto the form,
// shows the bar's property pages and saves the data back.
class DesignerWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit DesignerWindow(QWidget *parent = nullptr);

    DesignForm *form() const { return m_form; }
    QString path() const { return m_path; }
    void addImageList(ControlImageList *list);

    // Throw ControlError.
    void openFile(const QString &path);
    void saveFile(const QString &path);
    void newBar();
    // Whether the bar differs from what was last opened or saved.
    bool isModified() const;
    void showProperties();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void updateInfo();
    bool confirmDiscard();
    bool save();
    bool saveAs();
    void open();
    template<typename F>
    bool attempt(F &&operation);

    DesignForm *m_form;
    QLabel *m_info;
    BarFile m_file;
    QString m_path;
    StoredControlData m_saved;
};
