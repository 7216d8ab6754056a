#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QScrollBar>

// A vertical scroll bar whose top end is its Min and bottom end its Max, in
// either order, so a range set from a high Min down to Max 1 puts the highest
// value at the top and its up arrow moves towards higher values.
//
// Its value may be set outside the range: it is kept as set (and shown at the
// nearer end) until the user moves the bar or the range changes. Change is
// raised whenever the value changes, by the user or by the program.
class TAVRINE_EXPORT ImageScroller : public QScrollBar
{
    Q_OBJECT

public:
    explicit ImageScroller(QWidget *parent = nullptr);

    int scrollMin() const { return m_min; }
    int scrollMax() const { return m_max; }
    int scrollValue() const { return m_value; }
    // A value outside the new range is brought to its nearer end.
    void setScrollRange(int min, int max);
    void setScrollValue(int value);

signals:
    void Change();

private:
    int lowest() const { return qMin(m_min, m_max); }
    int highest() const { return qMax(m_min, m_max); }
    int toSlider(int value) const;
    int fromSlider(int position) const;
    void showValue();
    void sliderMoved(int position);

    int m_min = 0;
    int m_max = 32767;
    int m_value = 0;
    bool m_showing = false;
};
