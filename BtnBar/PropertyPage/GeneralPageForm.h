#pragma once

#include "BtnBar/TavrineGlobal.h"

class ImageScroller;
class NumericBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The controls of the property page "General" and their places: the page's
// geometry is given in twips for a narrow system font and scaled by the font
// in use, so that every caption keeps its whole text. The page's behaviour is
// GeneralPage's; this only builds what it works on.
class TAVRINE_EXPORT GeneralPageForm
{
public:
    // Creates the controls on page and sizes the page.
    void setupUi(QWidget *page);
    // The system colours 5 (window background) and 15 (button face) behind a box.
    static void setBoxBackground(QWidget *box, bool enabled);

    // The controls, named (objectName) as on the page.
    QGroupBox *Frame3 = nullptr;
    QLabel *lblImageList = nullptr;
    QComboBox *cboImageList = nullptr;
    QLabel *Label9 = nullptr;
    NumericBox *txtGroupBtnHeight = nullptr;
    QLabel *Label10 = nullptr;
    NumericBox *txtGroupVertGap = nullptr;
    QGroupBox *Frame6 = nullptr;
    QLabel *lblItemHeight = nullptr;
    NumericBox *txtItemHeight = nullptr;
    QLabel *lblItemWidth = nullptr;
    NumericBox *txtItemWidth = nullptr;
    QCheckBox *chkShowCaptions = nullptr;
    QLabel *Label8 = nullptr;
    QComboBox *cboCaptionPos = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtGroupCaption = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtGroupKey = nullptr;
    QPushButton *cmdAddGroup = nullptr;
    QPushButton *cmdInsertGroup = nullptr;
    QPushButton *cmdDeleteGroup = nullptr;
    QLabel *Label6 = nullptr;
    QToolButton *cmdGroupUp = nullptr;
    QToolButton *cmdGroupDn = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *txtItemCaption = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *txtItemKey = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *picItemImage = nullptr;
    ImageScroller *scrImage = nullptr;
    QPushButton *cmdAddItem = nullptr;
    QPushButton *cmdInsertItem = nullptr;
    QPushButton *cmdDeleteItem = nullptr;
    QLabel *Label7 = nullptr;
    QToolButton *cmdItemUp = nullptr;
    QToolButton *cmdItemDn = nullptr;
};
