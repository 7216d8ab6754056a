#include "BtnBar/PropertyPage/ImageScroller.h"

ImageScroller::ImageScroller(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setSingleStep(1);
    setPageStep(1);
    showValue();
    connect(this, &QAbstractSlider::valueChanged, this, &ImageScroller::sliderMoved);
}

// The slider runs from its minimum at the top; with Min above Max the values
// are mirrored so that Min still sits at the top.
int ImageScroller::toSlider(int value) const
{
    return m_min <= m_max ? value : m_min + m_max - value;
}

int ImageScroller::fromSlider(int position) const
{
    return m_min <= m_max ? position : m_min + m_max - position;
}

void ImageScroller::showValue()
{
    m_showing = true;
    setRange(lowest(), highest());
    setValue(toSlider(qBound(lowest(), m_value, highest())));
    m_showing = false;
}

void ImageScroller::setScrollRange(int min, int max)
{
    m_min = min;
    m_max = max;
    const int old = m_value;
    m_value = qBound(lowest(), m_value, highest());
    showValue();
    if (m_value != old)
        emit Change();
}

void ImageScroller::setScrollValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    showValue();
    emit Change();
}

void ImageScroller::sliderMoved(int position)
{
    if (m_showing)
        return;
    const int value = fromSlider(position);
    if (value == m_value)
        return;
    m_value = value;
    emit Change();
}
