#pragma once
// OoCloneFrame: the top-level window of a pop-out view, a copy of the main
// view's current view shown on its own. The copy is cached by the document
// adapter as a copy of its source, under the source's node; the frame lives
// as long as the copy: deleting the copy (closing the frame, or the cache
// keeping one view) destroys the frame window, the parent of the copy's
// host, and this object with it.
#include <string>

class OoView;
class wxFrame;
class wxWindow;

// The document adapter's cache calls a pop-out frame makes.
class OoViewCopyCache {
 public:
  virtual ~OoViewCopyCache() = default;
  // Caches copy under the node source is cached under.
  virtual void CacheViewCopy(OoView* source, OoView* copy) = 0;
  // Takes a pop-out copy out of the cache and deletes it.
  virtual void RemoveCachedView(OoView* view) = 0;
};

inline constexpr int kCloneFrameSize = 400;

class OoCloneFrame {
 public:
  // A hidden frame window with its host window, the stand-in of the main
  // view inside it; the window owns the object. The cache must outlive it.
  static OoCloneFrame* Create(wxWindow* parent, const std::string& title, OoViewCopyCache& cache);
  ~OoCloneFrame();
  OoCloneFrame(const OoCloneFrame&) = delete;
  OoCloneFrame& operator=(const OoCloneFrame&) = delete;

  // Shows source's copy in host (a child of the frame window; the default
  // host hides when another is given): the copy made
  // (an error view with the text of a copy that throws), its window built
  // and shown, the frame 400 x 400 at its place with the copy's menu as
  // "&View", and the copy cached.
  void ShowClone(wxWindow* host, OoView* source);

  wxFrame* GetFrame() const { return m_frame; }
  // The frame as a parent of the windows its caller makes in it.
  wxWindow* GetFrameWindow() const;
  wxWindow* GetHost() const { return m_defaultHost; }
  OoView* GetCloneView() const { return m_cloneView; }
  wxWindow* GetHostView() const { return m_hostView; }

  // The frame window's events.
  void OnSize();
  // False when the frame window should close as any other.
  bool OnClose();
  // False when the command is not the copy's.
  bool OnMenu(int commandId);

 private:
  OoCloneFrame(wxFrame* frame, OoViewCopyCache& cache);
  void FitHost();

  wxFrame* m_frame;
  OoViewCopyCache& m_cache;
  wxWindow* m_defaultHost = nullptr;
  OoView* m_cloneView = nullptr;
  wxWindow* m_hostView = nullptr;
};
