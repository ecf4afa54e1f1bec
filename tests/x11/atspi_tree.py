"""Prints the accessibility tree of a running program as a screen reader
reads it over AT-SPI: one "role|name" line for each node that shows, parents
first. Exits with 1 while the program is not on the accessibility bus yet."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def walk(node):
    if not node.get_state_set().contains(Atspi.StateType.SHOWING):
        return
    print(f"{node.get_role_name()}|{node.get_name()}")
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child)


def main():
    process = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_process_id() == process:
            for j in range(application.get_child_count()):
                walk(application.get_child_at_index(j))
            return 0
    print(f"process {process} is not on the accessibility bus", file=sys.stderr)
    return 1


sys.exit(main())
