/*
 * Starts a child with an adjusted copy of this process's environment, gathers both output streams
 * through one io_context and returns them with the exit code.
 */
#include "testsupport/ProgramRun.h"

#include <boost/asio/io_context.hpp>
#include <boost/process.hpp>

#include <future>

namespace testsupport {

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::map<std::string, std::string>& environment) {
  namespace bp = boost::process;
  bp::environment childEnvironment = boost::this_process::environment();
  // Erased before the caller's variables go in, so a display named there survives.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (childEnvironment.find(name) != childEnvironment.end()) childEnvironment.erase(name);
  for (const auto& [name, value] : environment) childEnvironment[name] = value;
  boost::asio::io_context io;
  std::future<std::string> out;
  std::future<std::string> err;
  bp::child child(program.string(), bp::args(arguments), bp::std_in.close(), bp::std_out > out, bp::std_err > err,
                  bp::start_dir(folder.string()), bp::env(childEnvironment), io);
  // Drains both pipes until the child closes them. Waiting first could hang, with the child
  // blocked on a full pipe.
  io.run();
  child.wait();
  ProgramRun run;
  run.exitStatus = child.exit_code();
  run.out = out.get();
  run.err = err.get();
  return run;
}

}  // namespace testsupport
