/*
 * Builds the files of an engine run in memory and plays the two programs that would leave them.
 * One amplitude function gives both the cuts and the sphere, so the two describe the same far
 * field. The bytes made by the first function are handed to the second, which installs an openEMS
 * that talks, waits and then writes the port files, and an nf2ff that writes the far field its
 * argument names.
 */
#include "canned_engine.h"

#include <cmath>
#include <vector>

#include "synthetic_far_field.h"

namespace zolv {

CannedRun canned_run(const std::function<double(double, double)>& amplitude, int phi_step,
                     int frequencies, bool diagonal) {
  // Theta runs from 0 to 90 degrees in half degrees, 181 values. Phi reaches 90 only if phi_step
  // divides it, and phi_step must be positive or the loop does not end.
  std::vector<double> theta, phi;
  for (int k = 0; k <= 180; ++k) theta.push_back(0.5 * k);
  for (int k = 0; k <= 90; k += phi_step) phi.push_back(k);
  CannedRun run;
  // The cuts' columns in the order the run asks them.
  const std::vector<double> cut_phi =
      diagonal ? std::vector<double>{0, 90, 45} : std::vector<double>{0, 90};
  run.cuts = SyntheticFarField(theta, cut_phi, amplitude, true, frequencies).bytes();
  run.sphere = SyntheticFarField(theta, phi, amplitude, true, frequencies).bytes();
  for (int k = 0; k < 2000; ++k) {
    const double t = k * 1e-12, pulse = std::exp(-std::pow((t - 4e-10) / 1e-10, 2));
    run.port_ut += std::to_string(t) + "\t" + std::to_string(pulse * std::sin(6.3e10 * t)) + "\n";
    run.port_it +=
        std::to_string(t) + "\t" + std::to_string(pulse * std::sin(6.3e10 * t) / 500) + "\n";
  }
  return run;
}

void install_canned_engine(FakeProcesses& processes, const CannedRun& run,
                           const FakeProgram& first) {
  // The run and `first` are captured by value, so the caller's own may go before the programs are
  // started.
  processes.Install("openEMS", [run, first](FakeChild& engine) {
    if (first) first(engine);
    engine.Say(
        "FDTD timestep is: 2.71548e-12 s; Nyquist rate: 15 timesteps @1.22753e+10 Hz\n"
        "Excitation signal length is: 528 timesteps (1.43377e-09s)\n");
    engine.Wait(2);
    engine.Say(
        "[@        4s] Timestep:          291 || Speed:   20.0 MC/s (1.376e-02 s/TS) || "
        "Energy: ~9.32e-14 (- 0.00dB)\n");
    engine.Wait(2);
    engine.Say(
        "[@        8s] Timestep:         1698 || Speed:   19.3 MC/s (1.425e-02 s/TS) || "
        "Energy: ~3.49e-19 (-54.26dB)\n");
    (void)engine.Write("port_ut_0", run.port_ut);
    (void)engine.Write("port_it_0", run.port_it);
  });
  processes.Install("nf2ff", [run](FakeChild& nf2ff) {
    // nf2ff cuts.xml writes cuts.h5.
    const std::string& xml = nf2ff.job().argv.at(1);
    // Dropping the four characters of ".xml" turns cuts.xml into cuts; any other name gets the
    // sphere's bytes.
    const std::string name = xml.substr(0, xml.size() - 4);
    nf2ff.Wait(1);
    (void)nf2ff.Write(name + ".h5", name == "cuts" ? run.cuts : run.sphere);
  });
}

}  // namespace zolv
