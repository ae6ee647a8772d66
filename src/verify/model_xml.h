// The engine's input files for a HornModel: the FDTD model with its port
// probes and near-field dumps, and the near-field to far-field request. Both
// are written relative to one work folder, where the engine runs.
#ifndef ZOLV_VERIFY_MODEL_XML_H_
#define ZOLV_VERIFY_MODEL_XML_H_

#include <string>
#include <string_view>
#include <vector>

#include "verify/horn_model.h"

namespace zolv {

// Names of the port signal files the engine writes in the work folder.
inline constexpr std::string_view kPortVoltageFile = "port_ut_0";
inline constexpr std::string_view kPortCurrentFile = "port_it_0";

// The time-step limit is a safety net only; the energy criterion ends a run.
inline constexpr int kMaxTimesteps = 400000;

// `end_energy_db`: the run ends when the field energy has fallen this far
// (negative dB) below its peak.
std::string openems_xml(const HornModel& model, double end_energy_db);

struct FarFieldRequest {
  std::vector<double> theta_deg;
  std::vector<double> phi_deg;
  std::string outfile;  // HDF5, in the work folder
  int threads = 2;
  std::vector<double> freq_hz;  // empty: the model's F alone
};
std::string nf2ff_xml(const HornModel& model, const FarFieldRequest& request);

// The TE10 mode over the port, as functions of x in the engine's syntax
// (drawing units): the transverse E (y) and H (x) weightings.
std::string te10_e_function(const HornModel& model);
std::string te10_h_function(const HornModel& model);

}  // namespace zolv

#endif  // ZOLV_VERIFY_MODEL_XML_H_
