#!/usr/bin/env python3
"""Runs one list of gui_driver steps (standard input; see gui_driver.cpp), for lib.sh's `drive`, in the
environment it is given (the locale the program the steps start inherits), and says "ok: NAME" or "FAIL: NAME: ..." with the failed steps. Exit code 0 when every step
passed, 1 otherwise.

    drive.py --work DIR --scenario NAME --name NAME --stem STEM [--clear FOLDER ...]

Steps, log and the started program's pid: DIR/STEM.steps, .log, .pid. gui_driver writes its log when
its run ends, whatever the steps found, and a crash of its own is said there (exit code 3). A run that
ends without one was ended from outside: by the timeout (a driver stuck on a hung program), or by Wine
(exit code 1 when the X connection breaks). The program it started is then ended and its windows
waited away, lest they lie under the next run's; after any end but the timeout, what the driver
printed last is shown, the --clear folders are emptied (so that the checks after it see the second
run's files alone), and the steps run once more, counted in $QUIVER_RETRY_LOG. A second such end fails.

Environment: WINEPREFIX, QUIVER_WIN32_DIR, QUIVER_RETRY_LOG (optional), QUIVER_FORCE_RETRY=STEM (that
run is taken as one ended from outside, once, to see a retry), QUIVER_GUI_DRIVER (the command that
starts the driver; `wine QUIVER_WIN32_DIR/gui_driver.exe` unless given).
"""
import argparse
import os
import re
import shlex
import subprocess
import sys

# How long one run of the steps may take; its tests shorten it.
DRIVER_SECONDS = int(os.environ.get('QUIVER_DRIVER_SECONDS', '120'))
END_STARTED_SECONDS = 60
TIMED_OUT = 124
TRIES = 2


def win_path(path):
    """The Windows name of a Unix path: Wine maps the Unix root to drive Z:."""
    return 'Z:' + path.replace('/', '\\')


def driver_command():
    given = os.environ.get('QUIVER_GUI_DRIVER')
    if given:
        return shlex.split(given)
    return ['wine', os.path.join(os.environ['QUIVER_WIN32_DIR'], 'gui_driver.exe')]


def failed_steps(log_text):
    """The lines of a driver log that say what failed: each FAIL or BAD STEP line and the indented
    lines under it."""
    lines, shown = [], False
    for line in log_text.splitlines():
        if re.match(r'(FAIL|BAD STEP)', line):
            shown = True
            lines.append(line)
        elif line.startswith('  ') and shown:
            lines.append(line)
        else:
            shown = False
    return lines


def inside(folder, parents):
    real = os.path.realpath(folder)
    return any(real.startswith(os.path.realpath(parent) + os.sep) for parent in parents if parent)


def clear_folders(name, folders, parents, say):
    """Empties each folder, if it lies inside one of `parents` (the test's own folders); False when
    one does not."""
    sound = True
    for folder in folders:
        if not inside(folder, parents):
            say('  FAIL: %s: %s lies outside the test\'s folders; not removed' % (name, folder))
            sound = False
            continue
        subprocess.run(['rm', '-rf', '--', folder])
        say('  note: %s: %s emptied for the next run' % (name, folder))
    return sound


def run_driver(args, driver_log, seconds):
    """The driver's exit code; TIMED_OUT when `timeout` ended it and what it started."""
    with open(driver_log, 'a') as log:
        return subprocess.run(['timeout', str(seconds)] + driver_command() + args, stdin=subprocess.DEVNULL,
                              stdout=log, stderr=subprocess.STDOUT).returncode


def drive(work, scenario, name, stem, clears, steps, say):
    """Runs the steps; True when every one passed."""
    steps_path, log_path, pid_path = (os.path.join(work, stem + ext) for ext in ('.steps', '.log', '.pid'))
    driver_log = os.path.join(work, 'gui_driver.log')
    with open(steps_path, 'wb') as f:
        f.write(steps)
    status = 0
    for attempt in range(1, TRIES + 1):
        for path in (log_path, pid_path):
            if os.path.exists(path):
                os.remove(path)
        said = os.path.getsize(driver_log) if os.path.exists(driver_log) else 0
        status = run_driver(['script', '--file', win_path(steps_path), '--out', win_path(log_path),
                             '--pid-file', win_path(pid_path)], driver_log, DRIVER_SECONDS)
        if attempt == 1 and os.environ.get('QUIVER_FORCE_RETRY') == stem:
            if os.path.exists(log_path):
                os.remove(log_path)
            status = 1
        if status == 0 or os.path.exists(log_path):
            break
        if status != TIMED_OUT:
            with open(driver_log, 'rb') as log:
                log.seek(said)
                printed = log.read().decode('utf-8', 'replace').splitlines()[-5:]
            say('  note: %s: gui_driver ended with exit code %d and no log; what it printed last:' % (name, status))
            for line in printed or ['(nothing)']:
                say('    ' + line)
        if os.path.exists(pid_path) and os.path.getsize(pid_path) > 0:
            ended = run_driver(['end-started', '--pid-file', win_path(pid_path)], driver_log, END_STARTED_SECONDS)
            if ended != 0:
                say('  FAIL: %s: the program the driver started does not end, or its windows stay (see %s)' % (
                    name, driver_log))
                return False
            with open(pid_path) as f:
                pid = f.read().split(' ')[0].strip()
            say('  note: %s: the program it started (pid %s) is ended and its windows gone' % (name, pid))
        if status == TIMED_OUT or attempt == TRIES:
            break
        if not clear_folders(name, clears, [work, os.path.join(os.environ.get('WINEPREFIX', ''), 'drive_c')], say):
            return False
        retry_log = os.environ.get('QUIVER_RETRY_LOG')
        if retry_log:
            with open(retry_log, 'a') as log:
                log.write('%s: %s\n' % (scenario, name))
        say('  note: %s: the steps run once more' % name)
    if status == 0:
        say('  ok: ' + name)
        return True
    if not os.path.exists(log_path) and status != TIMED_OUT:
        say('  FAIL: %s: gui_driver ended with exit code %d and no log twice (steps: %s)' % (name, status, steps_path))
        return False
    say('  FAIL: %s: gui_driver exit code %d (steps: %s)' % (name, status, steps_path))
    if os.path.exists(log_path):
        with open(log_path, encoding='utf-8', errors='replace') as log:
            for line in failed_steps(log.read()):
                say('    ' + line)
    return False


def main(argv):
    parser = argparse.ArgumentParser(prog='drive.py')
    parser.add_argument('--work', required=True)
    parser.add_argument('--scenario', required=True)
    parser.add_argument('--name', required=True)
    parser.add_argument('--stem', required=True)
    parser.add_argument('--clear', action='append', default=[])
    options = parser.parse_args(argv[1:])
    # The locale is the one the driver and the program it starts get: it may not be UTF-8, so the
    # steps pass through as bytes and what is said is UTF-8.
    steps = sys.stdin.buffer.read()
    sys.stdout.reconfigure(encoding='utf-8', errors='replace')
    name = os.fsencode(options.name).decode('utf-8', 'replace')
    ok = drive(options.work, options.scenario, name, options.stem, options.clear, steps,
               lambda line: print(line, flush=True))
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
