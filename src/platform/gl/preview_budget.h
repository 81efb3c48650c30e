#pragma once
// When a window draws its 3D previews' pictures: on a frame's time, not all at once.

namespace bq {

// Each picture costs milliseconds on a software rasteriser (a draw with 4x multisampling, a
// read-back, an upload) and the first several more (its shaders compile), so a frame takes
// one only while the frame so far, the picture (as long as the last one took) and the drawing
// after it (as long as the last frame's) still fit in kFrameMs. On a machine so slow that no
// frame has room, every kMostFramesWaited-th frame that wants one takes one anyway, so the
// pictures keep coming. Times are milliseconds on one steady clock; without FrameBegins
// (nobody keeps the frames' time) every picture has room.
class PreviewBudget {
  public:
    static constexpr double kFrameMs = 36;         // the frame's work: below 50, as drawing times vary
    static constexpr double kFirstPictureMs = 25;  // until one is measured: compiling included
    static constexpr int kMostFramesWaited = 2;

    // A window frame starts: the game's frame (whose draw stage asks for pictures) follows.
    void FrameBegins(double nowMs);
    // The frame's drawing after the game's frame, the forecast of the next frame's.
    void Drawn(double ms) { drawMs_ = ms; }
    // May the frame take a picture now?
    bool HasRoom(double nowMs);
    // A picture was made, in MS.
    void PictureTook(double ms);
    // Work towards the first picture (compiling) took this frame's room instead of a picture:
    // the frame takes no picture, counts as having taken one, and the forecast stays.
    void Warmed();

  private:
    bool timed_ = false;
    double frameStart_ = 0;
    double drawMs_ = 0;
    double pictureMs_ = kFirstPictureMs;
    bool taken_ = false;    // this frame took a picture
    bool refused_ = false;  // this frame wanted one and had no room
    bool warmed_ = false;   // this frame's room went to compiling
    int framesWaited_ = 0;  // frames in a row that wanted a picture and took none
};

// Milliseconds on the steady clock the budget's times are read from.
double SteadyClockMs();

}  // namespace bq
