"""Orca for one session of many on a machine: its launcher takes every process of this user named
"orca" for another Orca of this desktop, and kills each (--replace) or declines to start; on a
machine where several of these sessions run at once that is another session's Orca, killed in the
middle of its game. Here Orca sees no other Orca and goes by a name of its own, so that the others'
launchers pass it by too. Arguments as Orca's own."""
import sys
import types

LAUNCHER = "/usr/bin/orca"
NAME = "orca-session"

# The launcher as a module of another name: its definitions, without its own start.
launcher = types.ModuleType("orca_launcher")
launcher.__file__ = LAUNCHER
sys.argv = [LAUNCHER, *sys.argv[1:]]
with open(LAUNCHER, encoding="utf-8") as source:
    exec(compile(source.read(), LAUNCHER, "exec"), launcher.__dict__)
name_process = launcher.setProcessName
launcher.setProcessName = lambda _: name_process(NAME)
launcher.otherOrcas = lambda: []
sys.exit(launcher.main())
