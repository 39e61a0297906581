// The application object, the command line and the program's resources.
#include <FL/Fl_PNG_Image.H>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/mfc/dialog_driver.h"
#include "platform/mfc/dialog_view.h"
#include "platform/mfc/window_state.h"
#include "platform/plain_file.h"

namespace {

// The CWinApp whose constructor ran last. AfxGetApp answers it, and a destructor clears it only
// while it still points at that same object.
CWinApp* g_currentApp = nullptr;
// Set by SetCommandLine from main; GetCommandLineA hands out its c_str, which stays valid until
// the next SetCommandLine.
std::string g_commandLine;
// Empty means not yet known: ResourceFolder then derives it from the executable's path, and
// SetResourceFolder can set it first.
std::string g_resourceFolder;

// The folder of the running program, with a trailing '/'.
const std::string& ResourceFolder() {
  if (g_resourceFolder.empty()) {
    char path[4096];
    // readlink writes no terminator, so n gives the length; on failure n is -1, exe stays empty
    // and the folder falls back to "./".
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string exe = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
    const size_t slash = exe.rfind('/');
    // Keeps everything up to and including the last slash: "/opt/game/Setup" gives "/opt/game/".
    g_resourceFolder = slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
  }
  return g_resourceFolder;
}

// Linear search: the first entry with the id wins, and null means the program lists no such image.
const char* FindFile(std::span<const qm::mfc::ImageResource> images, int id) {
  for (const qm::mfc::ImageResource& image : images)
    if (image.id == id) return image.file;
  return nullptr;
}

// The program's pictures are icons and one dialog picture, each a few kilobytes.
constexpr std::size_t kMostPictureBytes = 4u << 20;

// Decoded pictures by file; they live as long as the program, like loaded resources do. A
// file that is not a plain one is never opened (the control then shows no picture).
Fl_RGB_Image* LoadPicture(const std::string& file) {
  // Failures are stored too, as a null entry, so a file that is refused or does not decode is read
  // only once.
  static std::map<std::string, std::unique_ptr<Fl_PNG_Image>> pictures;
  auto found = pictures.find(file);
  if (found == pictures.end()) {
    std::unique_ptr<Fl_PNG_Image> picture;
    std::string bytes;
    // ReadPlainFile answers nothing on success, so this branch is the successful read; a refused
    // file leaves picture null.
    if (!qm::ReadPlainFile(file, kMostPictureBytes, &bytes)) {
      picture = std::make_unique<Fl_PNG_Image>(file.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                               static_cast<int>(bytes.size()));
      // A PNG that fails to decode or has no width is dropped, so callers get null rather than an
      // empty image.
      if (picture->fail() != 0 || picture->w() <= 0) picture.reset();
    }
    found = pictures.emplace(file, std::move(picture)).first;
  }
  return found->second.get();
}

}  // namespace

namespace qm::mfc {

void SetCommandLine(const std::string& commandLine) { g_commandLine = commandLine; }

void SetResourceFolder(const std::string& folder) {
  // Adds a trailing '/' where it is missing, so ResourceFolder() + file forms a path; an empty
  // folder stays empty, and the next lookup derives the folder again.
  g_resourceFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

const DialogTemplate* FindDialogTemplate(int id) {
  for (const DialogTemplate& dialog : ProgramResources().dialogs)
    if (dialog.id == id) return &dialog;
  return nullptr;
}

const char* FindString(int id) {
  for (const StringResource& s : ProgramResources().strings)
    if (s.id == id) return s.text;
  return nullptr;
}

HICON LoadIconResource(int id) {
  // One HICON__ per id for the program's life. A failed load is not stored here, so it is looked
  // up again next time, but LoadPicture's cache keeps the file from being read twice.
  static std::map<int, std::unique_ptr<HICON__>> icons;
  auto found = icons.find(id);
  if (found != icons.end()) return found->second.get();
  const char* file = FindFile(ProgramResources().icons, id);
  Fl_RGB_Image* picture = file ? LoadPicture(ResourceFolder() + file) : nullptr;
  if (!picture) return nullptr;
  auto icon = std::make_unique<HICON__>();
  icon->width = picture->w();
  icon->height = picture->h();
  // The icon borrows the picture; LoadPicture's cache owns it and keeps it alive.
  icon->image = picture;
  return icons.emplace(id, std::move(icon)).first->second.get();
}

void* LoadBitmapResource(int id) {
  const char* file = FindFile(ProgramResources().bitmaps, id);
  return file ? LoadPicture(ResourceFolder() + file) : nullptr;
}

}  // namespace qm::mfc

LPCSTR GetCommandLineA() { return g_commandLine.c_str(); }

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  const char* text = qm::mfc::FindString(static_cast<int>(id));
  // Copies at most bufferSize - 1 bytes and always terminates. With bufferSize 4 and the text
  // "Hello" it writes "Hel" and returns 3; an unknown id writes "" and returns 0.
  const int length = text ? std::min<int>(static_cast<int>(std::strlen(text)), bufferSize - 1) : 0;
  if (length > 0) std::memcpy(buffer, text, static_cast<size_t>(length));
  buffer[length] = '\0';
  return length;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR) { g_currentApp = this; }

CWinApp::~CWinApp() {
  if (g_currentApp == this) g_currentApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }
HICON CWinApp::LoadIcon(UINT id) const { return qm::mfc::LoadIconResource(static_cast<int>(id)); }
void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() { return g_currentApp; }

HINSTANCE AfxGetInstanceHandle() {
  // The address of a function-local static serves as a unique instance handle that does not change
  // during the run.
  static int instance;
  return reinterpret_cast<HINSTANCE>(&instance);
}

void AfxEnableControlContainer() {}

CPaintDC::CPaintDC(CWnd* window) {
  m_window = window;
  // The handle is the window's handle reinterpreted; DrawIcon reaches the view through m_window,
  // not through this handle.
  m_hDC = reinterpret_cast<HDC>(window ? window->m_hWnd : nullptr);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
  // Drawing needs an on-screen view. Under a headless script DoModal gives the state no view, so
  // nothing is drawn and FALSE is returned.
  qm::mfc::WindowState* state = m_window ? m_window->State() : nullptr;
  if (!icon || !state || !state->view) return FALSE;
  state->view->DrawIcon(icon, x, y);
  return TRUE;
}
