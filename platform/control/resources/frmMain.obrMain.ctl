# Stored window data of the main window's navigation bar. Only settings are
# stored; the program adds the groups and items at start-up.
Begin Control obrMain
  ProgId = Tavrine.BtnBar
  ClassId = {29e855e7-f042-4899-9247-4755543bf3ff}
  DefaultInterface = {4d7cce3c-843f-4d87-b402-6e709c472dbc}
  EventInterface = {12949367-20fc-4ef1-9bcf-7b53a2d3844e}
  Property ImageList As String = "imgNavBar"
  Property LastDesignGroup As Integer = 0
  Property BorderStyle As Long = 2
  Property GroupBtnHeight As Integer = 280
  Property GroupBtnVGap As Integer = 0
  Property BorderVGap As Integer = 15
  Property BorderHGap As Integer = 15
  Property ScrollBtnSize As Integer = 195
  Property ScrollBtnVGap As Integer = 30
  Property ScrollBtnHGap As Integer = 60
  Property ShowFocusBorder As Boolean = False
End
