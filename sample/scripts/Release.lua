-- Shown on the login panel. `./dev run` raises it in the release that it publishes, to show a script being updated.
return 1
