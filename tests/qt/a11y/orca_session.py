"""Orca for one session of many on a machine: its launcher takes every process of this user named
"orca" for another Orca of this desktop, and kills each (--replace) or declines to start; on a
machine where several of these sessions run at once that is another session's Orca, killed in the
middle of its game. Here Orca sees no other Orca and goes by a name of its own, so that the others'
launchers pass it by too. Arguments as Orca's own."""
import importlib.machinery
import importlib.util
import sys

LAUNCHER = "/usr/bin/orca"
NAME = "orca-session"

loader = importlib.machinery.SourceFileLoader("orca_launcher", LAUNCHER)
spec = importlib.util.spec_from_loader(loader.name, loader)
launcher = importlib.util.module_from_spec(spec)
sys.argv = [LAUNCHER, *sys.argv[1:]]
loader.exec_module(launcher)
name_process = launcher.setProcessName
launcher.setProcessName = lambda _: name_process(NAME)
launcher.otherOrcas = lambda: []
sys.exit(launcher.main())
