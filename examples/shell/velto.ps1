# Velto for PowerShell (PSReadLine): Alt+V picks a saved command and puts it on the
# prompt at the cursor. Add this line to $PROFILE:
#   velto --shell-init powershell | Out-String | Invoke-Expression
Set-PSReadLineKeyHandler -Chord 'Alt+v' -BriefDescription VeltoPick -ScriptBlock {
    # velto --print writes UTF-8; read it as such whatever the console's code page.
    $encoding = [Console]::OutputEncoding
    [Console]::OutputEncoding = [System.Text.Encoding]::UTF8
    try { $picked = velto --print } finally { [Console]::OutputEncoding = $encoding }
    [Microsoft.PowerShell.PSConsoleReadLine]::InvokePrompt()
    if ($LASTEXITCODE -eq 0 -and $picked) {
        [Microsoft.PowerShell.PSConsoleReadLine]::Insert($picked)
    }
}
