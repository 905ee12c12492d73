" Vim's side of the measurements. Its own clock leaves out its start-up. measure.py sets g:job.
set encoding=utf-8 fsync noswapfile
let s:results = {}

function s:Time(name, command)
    let start = reltime()
    execute a:command
    let s:results[a:name] = get(s:results, a:name, 0) + reltimefloat(reltime(start))
endfunction

function s:Search(name, missing, last)
    call cursor(1, 1)
    call s:Time(a:name, printf('call assert_equal(0, search(%s, "W"))', string(a:missing)))
    call assert_equal(line('$'), search(a:last, 'W'))
endfunction

call s:Time('open', 'edit ++enc=' .. g:job.encoding .. ' ' .. g:job.file)
if g:job.edits
    call s:Search('literal', 'zqxjk', 'finis')
    call s:Search('regex', '[a-z]\+_[0-9]\{4}x', '[a-z]\+_[0-9]\{4}z')
    call s:Time('replace', printf('%%substitute/%s/%s/g', g:job.hit, g:job.replacement))
    write! replaced.txt
    call s:Time('replace', 'undo')
    call s:Time('save', 'write')
else
    write! ++enc=utf-8 opened.txt
endif

call writefile([json_encode(empty(v:errors) ? s:results : {'error': v:errors})], 'results.json')
quitall!
