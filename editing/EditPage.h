#pragma once

#include "editing/store/CatalogueEditor.h"
#include "editing/store/CatalogueStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class AppState;
class HostCommands;
class HostHelp;
class HostScreens;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the Edit screens by their design names, shared by the shell
// and its pages (the screen finds any of them by name).
struct EditControls
{
    QHash<QString, QLineEdit *> boxes;
    QHash<QString, QLabel *> labels;
    QHash<QString, QPushButton *> buttons;
    QSet<QLineEdit *> firstCapBoxes; // capitalised when left
};

// What a page gets from the Edit screens' shell: the roles it reaches, the
// shared state, the catalogue store, and the helpers that place its controls in
// twips of the design.
class EditPageContext
{
public:
    EditPageContext(HostScreens &screens, HostCommands &commands, HostHelp &help, AppState &state,
                    CatalogueStore &store, CatalogueEditor &editor, EditControls &controls, QObject *filter,
                    std::function<void()> fieldEdited);

    HostScreens &screens;
    HostCommands &commands;
    HostHelp &help;
    AppState &state;
    CatalogueStore &store;
    CatalogueEditor &editor;
    EditControls &controls;

    // Twips of the design in pixels of the application font.
    static int px(double twips);
    // The main window's frame of this name, or a hidden one of the screen's own.
    QFrame *subFrame(const QString &name, QWidget *parent) const;
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                     int helpId = 0) const;
    // A box the shell watches (focus, first capitals) whose typing offers OK and Next.
    QLineEdit *addBox(QWidget *parent, const QString &name, int maxLength, int left, int top, int width, int helpId,
                      bool firstCap, bool centred = false) const;
    // The boxes of a field frame start after its widest caption and keep their right edge.
    static void alignFields(QFrame *frame, const QList<QLabel *> &captions);

    // A column width stored in Appearance (twips); the fallback when there is none.
    double storedWidth(const QString &field, double fallback) const;

    QLineEdit *box(const QString &name) const;
    QLabel *label(const QString &name) const;

    QObject *filter;
    std::function<void()> fieldEdited;
};

// One kind's page of the Edit screens (a CD, an artist, a music style, a
// magazine, a track): its field frame and controls, what its list shows, how it
// shows an entry, clears, starts a new one and saves. The shell (EditScreen)
// holds the list, the search, the command buttons and the mode.
class EditPage : public QObject
{
    Q_OBJECT

public:
    // The page's list, F1 topic and button frame, as the design gives them.
    struct Look
    {
        int helpTopic = 0;
        int buttonsWidth = 3370;
        bool trackButton = false; // the CD page's Track button
        CatalogueStore::Kind list = CatalogueStore::Kind::Disc;
        QString header;     // the list's column heading
        QString widthField; // the Appearance field of the column width
        QString firstField; // the box the focus goes to for New and Modify
        QString lastField;  // the box before Next, OK and Cancel in the tab order
    };

    EditPage(EditPageContext &context, Look look, QObject *parent = nullptr);

    const Look &look() const { return m_look; }
    // The page's frame on fraEdit, and the frame enabled while an entry is edited.
    QFrame *frame() const { return m_frame; }
    virtual QFrame *fieldFrame() const { return m_frame; }
    // The captions that follow the field frame's Enabled state.
    const QList<QLabel *> &captions() const { return m_captions; }

    // Load_Edit: the page is shown (before its list is filled), then its list is filled.
    virtual void showing() {}
    virtual void listFilled() {}
    // Empties the fields.
    virtual void clearFields() = 0;
    // Shows the entry of this key; returns its stored key ("" when it is gone).
    virtual QString display(const QString &key) = 0;
    // New: the fields' starting values.
    virtual void startNew() {}
    // The refusal of Modify for an entry that cannot be modified ("" allows it).
    virtual QString modifyRefusal(const QString &) const { return QString(); }
    // Stores what the fields show: a new entry (adding, originalKey "") or the entry being modified.
    virtual CatalogueEditor::Outcome save(const QString &originalKey, bool adding) = 0;
    // Whether any field has text (Back stores only what was typed).
    bool typedAny() const;
    // The disc field that Back gives this page's stored entry ("Artist", "Music Style"; "" none).
    virtual QString handOverField() const { return QString(); }

protected:
    EditPageContext &m_context;
    Look m_look;
    QFrame *m_frame = nullptr;
    QList<QLabel *> m_captions;
    QStringList m_fieldNames; // the boxes typedAny() looks at
};
