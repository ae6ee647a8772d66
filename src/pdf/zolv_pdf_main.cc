// zolv-pdf: an SVG document on the standard input as a PDF on the standard
// output, rendered by librsvg with cairo. `zolv drawing -o FILE.pdf` runs it
// as a process: librsvg comes as a shared library only, and `zolv` is one
// static program. The page is the SVG's own size, 96 px to the inch.
// Exit status 0 when the PDF is written, else 1 with the message on the error
// stream.
#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

// Under LeakSanitizer: fontconfig keeps its font cache to the end of the
// process; that is not this program's leak.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime calls it by this name.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "zolv-pdf: %s\n", message.c_str());
  return 1;
}

cairo_status_t write_out(void*, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, stdout) == length ? CAIRO_STATUS_SUCCESS
                                                        : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

int main() {
  const std::string svg((std::istreambuf_iterator<char>(std::cin)),
                        std::istreambuf_iterator<char>());
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (handle == nullptr) {
    const std::string message = error != nullptr ? error->message : "not an SVG document";
    if (error != nullptr) g_error_free(error);
    return fail(message);
  }
  gdouble width = 0;
  gdouble height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
    g_object_unref(handle);
    return fail("the SVG document has no size in pixels");
  }
  constexpr double kPointsPerPixel = 72.0 / 96.0;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      write_out, nullptr, width * kPointsPerPixel, height * kPointsPerPixel);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zolv");
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kPointsPerPixel, kPointsPerPixel);
  const RsvgRectangle viewport{0, 0, width, height};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  if (!drawn) {
    const std::string message = error != nullptr ? error->message : "cannot render the drawing";
    if (error != nullptr) g_error_free(error);
    return fail(message);
  }
  if (status != CAIRO_STATUS_SUCCESS || std::fflush(stdout) != 0) {
    return fail("cannot write the PDF");
  }
  return 0;
}
