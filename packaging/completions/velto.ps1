# Velto for PowerShell: completes the options, the shells of --shell-init and
# --completion, and the saved names for --run (read with "velto --list" as you type);
# files for --file and --import-ssh-config come from PowerShell itself. Add to $PROFILE:
#   velto --completion powershell | Out-String | Invoke-Expression
Register-ArgumentCompleter -Native -CommandName velto, velto.exe -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)
    $options = '-h', '--help', '-V', '--version', '-f', '--file', '--loop', '--print', '--list',
        '--run', '--set', '--import-ssh-config', '--add', '--type', '--shell-init', '--completion'
    $words = @($commandAst.CommandElements | ForEach-Object { $_.ToString() })
    $previous = if ($wordToComplete) { $words[-2] } else { $words[-1] }
    $typed = $wordToComplete.Trim("'", '"')
    $candidates = switch ($previous) {
        { $_ -in '--shell-init', '--completion' } { 'bash', 'zsh', 'fish', 'powershell' }
        '--type' { 'Command', 'SSH', 'Shell' }
        { $_ -in '--set', '--add' } { return }
        '--run' {
            # velto --list writes UTF-8; read it as such whatever the console's code page.
            $encoding = [Console]::OutputEncoding
            [Console]::OutputEncoding = [System.Text.Encoding]::UTF8
            try { velto --list 2>$null | ForEach-Object { ($_ -split "`t")[0] } }
            finally { [Console]::OutputEncoding = $encoding }
        }
        { $_ -in '-f', '--file', '--import-ssh-config' } { return }
        default { $options }
    }
    $candidates | Where-Object { $_.StartsWith($typed) } | ForEach-Object {
        $text = if ($_ -match "[\s'`"$;,(){}@&|<>#]") { "'" + ($_ -replace "'", "''") + "'" } else { $_ }
        [System.Management.Automation.CompletionResult]::new($text, $_, 'ParameterValue', $_)
    }
}
