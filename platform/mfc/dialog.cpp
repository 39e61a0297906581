// Modal dialogs: creation from the template, the run until EndDialog, and the default
// handling of the commands and system commands a dialog gets.
#include "platform/mfc/dialog_driver.h"
#include "platform/mfc/dialog_view.h"
#include "platform/mfc/window_state.h"

namespace {

// The class object the program gets for a control, by the control's kind.
std::unique_ptr<CWnd> MakeControlObject(qm::mfc::ControlType type) {
  using qm::mfc::ControlType;
  switch (type) {
    case ControlType::kPushButton:
    case ControlType::kDefPushButton:
    case ControlType::kAutoRadio:
      return std::make_unique<CButton>();
    case ControlType::kEdit:
      return std::make_unique<CEdit>();
    case ControlType::kTrackbar:
      return std::make_unique<CSliderCtrl>();
    case ControlType::kUpDown:
      return std::make_unique<CSpinButtonCtrl>();
    case ControlType::kVScrollBar:
      return std::make_unique<CScrollBar>();
    case ControlType::kGroupBox:
    case ControlType::kStatic:
    case ControlType::kPicture:
    case ControlType::kIcon:
      break;
  }
  return std::make_unique<CStatic>();
}

// The record of a dialog and its controls, as the template describes them before any code
// of the program has run.
std::unique_ptr<qm::mfc::WindowState> CreateFromTemplate(const qm::mfc::DialogTemplate& dialog, CWnd& wnd) {
  auto state = std::make_unique<qm::mfc::WindowState>();
  state->dialog = &dialog;
  state->text = dialog.caption;
  state->wnd = &wnd;
  // The system menu of a dialog with a minimize box and a close box.
  state->systemMenu.AppendMenu(MF_STRING, SC_MINIMIZE, "最小化(&N)");
  state->systemMenu.AppendMenu(MF_SEPARATOR);
  state->systemMenu.AppendMenu(MF_STRING, SC_CLOSE, "閉じる(&C)");
  for (const qm::mfc::ControlTemplate& control : dialog.controls) {
    auto child = std::make_unique<qm::mfc::WindowState>();
    child->control = &control;
    child->dialog = &dialog;
    child->parent = state.get();
    child->text = control.caption ? control.caption : "";
    if (control.type == qm::mfc::ControlType::kUpDown) {
      child->rangeMin = 100;
      child->rangeMax = 0;
    }
    auto object = MakeControlObject(control.type);
    child->wnd = object.get();
    object->AttachState(child.get());
    state->children.push_back(std::move(child));
    state->childObjects.push_back(std::move(object));
  }
  return state;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
  const qm::mfc::DialogTemplate* dialog = qm::mfc::FindDialogTemplate(static_cast<int>(m_templateId));
  if (!dialog) return -1;
  m_ownState = CreateFromTemplate(*dialog, *this);
  qm::mfc::WindowState& state = *m_ownState;
  AttachState(&state);

  qm::mfc::WindowState* owner = m_parent ? m_parent->State() : nullptr;
  if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd != this && AfxGetApp()->m_pMainWnd)
    owner = AfxGetApp()->m_pMainWnd->State();

  std::unique_ptr<qm::mfc::DialogView> view;
  qm::mfc::HeadlessScript* script = qm::mfc::CurrentHeadlessScript();
  if (!script) {
    view = std::make_unique<qm::mfc::DialogView>(state, owner);
    state.view = view.get();
  }
  if (SendMessage(WM_INITDIALOG)) {
    // The focus goes to the first control that Tab stops at.
    for (const auto& child : state.children) {
      if (child->control->style & qm::mfc::kTabStop) {
        state.focusId = child->Id();
        break;
      }
    }
  }
  if (script) {
    qm::mfc::DialogDriver driver(*this);
    (*script)(driver);
    if (!state.ended) EndDialog(IDCANCEL);
  } else {
    view->Run();
  }
  const int result = state.result;
  state.view = nullptr;
  view.reset();
  AttachState(nullptr);
  m_ownState.reset();
  return result;
}

BOOL CDialog::OnInitDialog() { return TRUE; }

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        SendMessage(WM_CLOSE);
      } else if ((wParam & 0xFFF0) == SC_MINIMIZE && State() && State()->view) {
        State()->view->Minimize();
      }
      return 0;
    case WM_CLOSE:
      // The close box of a dialog acts as its cancel button.
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CDialog::EndDialog(int result) {
  if (!State()) return;
  State()->ended = true;
  State()->result = result;
}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }
