#pragma once

class QWidget;

// Selects the whole text of the focused text box; does nothing when a list, a
// button or no control has the focus.
void Select_All_Text();
void selectAllText(QWidget *focused);
