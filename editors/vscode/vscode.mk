# The VS Code extension (included by the top Makefile, whose BUILD it uses).
#
#   make vsix   $(BUILD)/vellicor.vsix, packaged with @vscode/vsce
#
# The extension's files are staged in $(BUILD)/vsix with the license, its
# packages are installed there from the committed lock file, and vsce packs
# that folder. Node.js and npm are installed when missing.
VSIX_STAGE = $(BUILD)/vsix
VSCE_VERSION ?= 3.9.2
VSIX_FILES := .vscodeignore package.json package-lock.json extension.js language-configuration.json README.md

.PHONY: vsix

vsix:
	command -v npm >/dev/null 2>&1 || sh cmake/apt-install.sh nodejs npm
	rm -rf $(VSIX_STAGE)
	mkdir -p $(VSIX_STAGE)
	cp $(addprefix editors/vscode/,$(VSIX_FILES)) LICENSE $(VSIX_STAGE)/
	cd $(VSIX_STAGE) && npm ci --omit=dev --no-audit --no-fund --loglevel=error
	cd $(VSIX_STAGE) && npx --yes @vscode/vsce@$(VSCE_VERSION) package --allow-missing-repository \
	  --out $(abspath $(BUILD))/vellicor.vsix
