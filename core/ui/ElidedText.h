#pragma once

#include <QComboBox>
#include <QLabel>
#include <QString>

// Texts from outside the program (a printer's name, its place) in a window that may
// be narrower than they are. Each asks for the room of its whole text and makes do
// with a few letters; where its room is too small it shows the beginning of the
// text with an ellipsis and the whole text in a plain tool tip.

// A one-line label that shows a text whole where it fits.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setWholeText(const QString &text);
    const QString &wholeText() const { return m_whole; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();

    QString m_whole;
};

// A drop-down list (no typing) whose chosen entry shows whole where it fits; an
// entry the box cannot show whole has its whole text as its tip in the list too.
class ElidedComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ElidedComboBox(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    void showPopup() override;
    // The chosen entry, or with none chosen the placeholder, and whether it shows whole.
    QString shownEntry() const;
    bool showsWhole() const;

protected:
    void initStyleOption(QStyleOptionComboBox *option) const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int textRoom() const;
    void updateTip();
};
