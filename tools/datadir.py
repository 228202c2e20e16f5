"""Where a data tool writes: the repository's data/ folder, or the folder after --data
(the game's tests run every tool into a temporary folder and compare it with data/)."""
import os
import sys


def data_dir(*parts):
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    args = sys.argv[1:]
    if args:
        if len(args) != 2 or args[0] != "--data":
            sys.exit(f"usage: {os.path.basename(sys.argv[0])} [--data DIR]")
        root = args[1]
    return os.path.join(root, *parts)
