#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "pc/terminal/screen_renderer.h"
#include "terminal/vt_screen.h"

namespace pc::terminal {

// A renderer that writes into a pipe instead of a terminal, with everything it wrote kept for
// the test or benchmark to look at.
class RenderCapture {
 public:
  RenderCapture(const char* terminal_type, int rows, int columns) : screen_(rows, columns) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::array<int, 2> ends{-1, -1};
    if (pipe(ends.data()) != 0) {
      throw std::runtime_error("no pipe");
    }
    read_end_ = ends[0];
    fcntl(read_end_, F_SETFL, O_NONBLOCK);
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);  // a whole frame fits without a reader
    output_ = fdopen(ends[1], "w");
    input_ = std::fopen("/dev/null", "r");
    ScreenRenderer::Created created = ScreenRenderer::create(terminal_type, output_, input_);
    if (!created.ok()) {
      throw std::runtime_error(created.error);
    }
    renderer_ = std::move(created.value);
    renderer_->resize(rows, columns);
    take_output();
  }
  ~RenderCapture() {
    renderer_.reset();  // before the streams it writes to
    std::fclose(output_);
    std::fclose(input_);
    close(read_end_);
  }
  RenderCapture(const RenderCapture&) = delete;
  RenderCapture& operator=(const RenderCapture&) = delete;

  ScreenRenderer& renderer() { return *renderer_; }
  // The picture the output makes on a terminal, up to the last take_output().
  const VtScreen& screen() const { return screen_; }

  // The terminal window changes its size.
  void resize(int rows, int columns) {
    screen_.resize(rows, columns);
    renderer_->resize(rows, columns);
  }

  // Ends the renderer as a program's end would, and takes what it wrote doing so.
  std::string finish() {
    renderer_.reset();
    return take_output();
  }

  // How many bytes were written since the last call; the model terminal does not see them.
  std::size_t discard_output() {
    std::fflush(output_);
    std::size_t total = 0;
    std::array<char, 65536> chunk{};
    for (;;) {
      const ssize_t count = read(read_end_, chunk.data(), chunk.size());
      if (count <= 0) {
        return total;
      }
      total += static_cast<std::size_t>(count);
    }
  }

  // Everything written since the last call; the model terminal sees it too.
  std::string take_output() {
    std::fflush(output_);
    std::string bytes;
    std::array<char, 65536> chunk{};
    for (;;) {
      const ssize_t count = read(read_end_, chunk.data(), chunk.size());
      if (count <= 0) {
        screen_.feed(bytes);
        return bytes;
      }
      bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
  }

 private:
  int read_end_ = -1;
  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
  std::unique_ptr<ScreenRenderer> renderer_;
  VtScreen screen_;
};

}  // namespace pc::terminal
